/*
 * Asks questions and shows messages through NotifyAsk and ShowMessageById, and checks the texts
 * they take from the string table, the result, and what becomes of the caller's 16-bit option. The
 * table-driven cases run against a ScriptedDesktop, which answers from a queue filled beforehand
 * and records what was asked. The last two use the real CNotifyDlg: one is opened by NotifyAsk and
 * worked with the mouse, the other is built directly. An option starts at 1, and 0 afterwards
 * means that the question will not be asked again.
 */
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cstdlib>
#include <memory>

#include "corvane/dialogs/notify_ask.h"
#include "corvane/dialogs/show_message.h"
#include "support/private_settings.h"
#include "support/scripted_desktop.h"
#include "support/when_modal.h"
#include "ui/notify_dlg.h"

using namespace corvane;

namespace {

constexpr unsigned kMissing = 9;  // no string has this number

// Clicks a check box on its box or label, wherever the layout put them.
void ClickCheckBox(QCheckBox* box) {
    QStyleOptionButton opt;
    opt.initFrom(box);
    // initFrom copies what any widget has, such as rectangle, state and font metrics, but not the
    // label. Without the text the style would measure the click area for an empty label.
    opt.text = box->text();
    const QRect r = box->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &opt, box);
    // A layout may stretch the box far beyond its label, and a click in the empty part does not
    // count, so the centre is taken from the click area and not from the widget.
    QTest::mouseClick(box, Qt::LeftButton, {}, r.center());
}

}  // namespace

class NotifyTest : public QObject {
    Q_OBJECT
  private:
    // A member and not a local, so it is in place before the first test and stays until the last
    // has ended.
    PrivateSettings m_config;

  private slots:
    void optOutBoxDecidesTheOption_data() {
        QTest::addColumn<bool>("bound");
        QTest::addColumn<bool>("tick");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("optionAfter");
        QTest::newRow("ticked, OK switches it off") << true << true << true << 0;
        QTest::newRow("OK alone keeps asking") << true << false << true << 1;
        QTest::newRow("ticked, Cancel changes nothing") << true << true << false << 1;
        QTest::newRow("Cancel changes nothing") << true << false << false << 1;
        // The scripted answer still carries a tick, but NotifyAsk gets a null pointer and has
        // nothing to store it in.
        QTest::newRow("no option: no box") << false << true << true << 1;
    }
    void optOutBoxDecidesTheOption() {
        QFETCH(bool, bound);
        QFETCH(bool, tick);
        QFETCH(bool, ok);
        QFETCH(int, optionAfter);
        // NotifyAsk is never handed this object; that it exists is enough for the question to
        // reach it. The answer is queued before the call because the call returns only once it has
        // been answered.
        ScriptedDesktop desk;
        desk.notifyAnswers.push_back({ok, tick});
        std::int16_t option = 1;

        QCOMPARE(NotifyAsk(nullptr, 57621, 57609, bound ? &option : nullptr), ok);

        QCOMPARE(desk.questions.size(), size_t{1});
        const auto& q = desk.questions.front();
        QCOMPARE(q.kind, ScriptedDesktop::Question::Notify);
        QCOMPARE(q.caption, QString("Wrap Notification"));
        QCOMPARE(q.text, QString("Would you like to continue at the beginning of the document?"));
        QCOMPARE(q.showOptOut, bound);
        QCOMPARE(option, optionAfter);
    }

    // One missing string replaces both: caption 32794 exists and reads "Warning", yet "Corvane" is
    // expected beside the fallback text. Cancel then stores 0, unlike Cancel on a question whose
    // strings exist, which leaves the 1.
    void missingStringsFallBackAndSwitchTheOptionOff_data() {
        QTest::addColumn<unsigned>("captionId");
        QTest::addColumn<unsigned>("textId");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("optionAfter");
        QTest::newRow("missing text, Cancel") << 32794u << kMissing << false << 0;
        QTest::newRow("missing caption, Cancel") << kMissing << 32816u << false << 0;
        QTest::newRow("missing text, OK without the box") << 32794u << kMissing << true << 1;
    }
    void missingStringsFallBackAndSwitchTheOptionOff() {
        QFETCH(unsigned, captionId);
        QFETCH(unsigned, textId);
        QFETCH(bool, ok);
        QFETCH(int, optionAfter);
        ScriptedDesktop desk;
        desk.notifyAnswers.push_back({ok, false});
        std::int16_t option = 1;

        QCOMPARE(NotifyAsk(nullptr, captionId, textId, &option), ok);

        QCOMPARE(desk.questions.size(), size_t{1});
        QCOMPARE(desk.questions.front().caption, QString("Corvane"));
        QCOMPARE(desk.questions.front().text, QString("An unknown error has occured in Corvane"));
        QCOMPARE(option, optionAfter);
    }

    // Unlike NotifyAsk, ShowMessageById replaces only the string that is missing: "Warning" stays
    // above the fallback text, and a known text stays under the fallback caption.
    void showMessageByIdTakesTheTable_data() {
        QTest::addColumn<unsigned>("captionId");
        QTest::addColumn<unsigned>("textId");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::newRow("out of memory")
            << 4u << 61216u << "Corvane"
            << "Not enough memory to perform desired operation, please close some applicatons "
               "and try again.";
        QTest::newRow("missing text") << 32794u << kMissing << "Warning"
                                      << "An unknown error has occured in Corvane";
        QTest::newRow("missing caption") << kMissing << 32816u << "Corvane"
                                         << "Are you sure you want to insert?";
    }
    void showMessageByIdTakesTheTable() {
        QFETCH(unsigned, captionId);
        QFETCH(unsigned, textId);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        ScriptedDesktop desk;
        QCOMPARE(ShowMessageById(nullptr, captionId, textId), 1);
        QCOMPARE(desk.questions.size(), size_t{1});
        QCOMPARE(desk.questions.front().caption, caption);
        QCOMPARE(desk.questions.front().text, text);
        QCOMPARE(desk.questions.front().buttons, MsgButtons::Ok);
    }

    // The real dialog, through the Qt desktop, with the mouse.
    void dialogAnswersByMouse_data() {
        // Both rows tick the box; only the button differs, so the second proves that a tick is
        // dropped on Cancel.
        QTest::addColumn<bool>("pressOk");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("optionAfter");
        QTest::newRow("tick, OK") << true << true << 0;
        QTest::newRow("tick, Cancel") << false << false << 1;
    }
    void dialogAnswersByMouse() {
        QFETCH(bool, pressOk);
        QFETCH(bool, result);
        QFETCH(int, optionAfter);
        // The owner is a part of its window (as a view is), off the window's
        // centre, so that centring on the window would not do.
        QWidget window;
        window.setGeometry(20, 20, 700, 500);
        QWidget owner(&window);
        // The owner's centre lies at (500, 350) in the window and the window's own at (350, 250).
        // A dialog centred on the wrong one is about 250 pixels off, far beyond the 2 allowed
        // below for rounding.
        owner.setGeometry(350, 250, 300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        bool seen = false;
        // Set up before NotifyAsk, which does not return until the dialog has been closed by the
        // click in here.
        WhenModal([&](QDialog* w) {
            auto* dlg = qobject_cast<CNotifyDlg*>(w);
            QVERIFY(dlg);
            QCOMPARE(dlg->windowTitle(), QString("Warning"));
            auto* text = dlg->findChild<QLabel*>("1048");
            auto* box = dlg->findChild<QCheckBox*>("1049");
            auto* ok = dlg->findChild<QPushButton*>("1");
            auto* cancel = dlg->findChild<QPushButton*>("2");
            QVERIFY(text && box && ok && cancel);
            QCOMPARE(text->text(), QString("Are you sure you want to delete?"));
            QCOMPARE(box->text(), QString("&Disable notification message"));
            QCOMPARE(ok->text(), QString("&OK"));
            QCOMPARE(cancel->text(), QString("&Cancel"));
            QVERIFY(box->isVisible());
            QVERIFY(!box->isChecked());
            QVERIFY(ok->isDefault());
            QCOMPARE(dlg->focusWidget(), ok);
            const QPoint off =
                dlg->frameGeometry().center() - owner.mapToGlobal(owner.rect().center());
            QVERIFY2(off.manhattanLength() <= 2, "not centred on its owner");

            ClickCheckBox(box);
            QVERIFY(box->isChecked());
            QTest::mouseClick(pressOk ? ok : cancel, Qt::LeftButton);
            // Reached only when the checks above have passed, as a failed one leaves the lambda
            // early. It also shows that a dialog came up at all.
            seen = true;
        });
        std::int16_t option = 1;
        QCOMPARE(NotifyAsk(&owner, 32794, 32793, &option), result);
        QVERIFY(seen);
        QCOMPARE(option, optionAfter);
    }

    void dialogWithoutOptionHidesTheBox() {
        CNotifyDlg dlg(nullptr, "Warning", "Are you sure?", false);
        dlg.show();
        // A child of a window that is not shown is never visible, so without this wait the check
        // for a hidden box would prove nothing.
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        auto* box = dlg.findChild<QCheckBox*>("1049");
        QVERIFY(box);
        QVERIFY(!box->isVisible());
        box->setChecked(true);  // even a tick that got there counts for nothing
        QVERIFY(!dlg.disable());
    }
};

QTEST_MAIN(NotifyTest)
#include "notify_test.moc"

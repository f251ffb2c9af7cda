#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "support/scripted_desktop.h"
#include "support/when_modal.h"
#include "ui/qt_desktop.h"

using namespace corvane;

namespace {}  // namespace

class DesktopTest : public QObject {
    Q_OBJECT
  private slots:
    void scriptedDesktopIsInstalledForItsLifetime() {
        Desktop* before = &desktop();
        {
            ScriptedDesktop scripted;
            QCOMPARE(&desktop(), static_cast<Desktop*>(&scripted));
            desktop().Beep();
            QCOMPARE(scripted.beeps, 1);
        }
        QCOMPARE(&desktop(), before);
    }

    void scriptedQuestionWithoutAnswerIsCautiousAndCounted() {
        ScriptedDesktop scripted;
        QCOMPARE(desktop().Message(nullptr, "c", "t", MsgButtons::YesNo, MsgIcon::Question),
                 MsgAnswer::No);
        bool optOut = true;
        QVERIFY(!desktop().NotifyQuestion(nullptr, "c", "t", true, &optOut));
        QVERIFY(!optOut);
        QCOMPARE(scripted.unanswered, 2);
    }

    void questionsLiftTheWaitCursorAndPutItBack() {
        ScriptedDesktop scripted;
        {
            const WaitCursor outer;
            const WaitCursor inner;
            desktop().Message(nullptr, "c", "t", MsgButtons::Ok, MsgIcon::None);
            bool optOut = false;
            desktop().NotifyQuestion(nullptr, "c", "t", false, &optOut);
            desktop().SaveFileName(nullptr, "c", "f", "*");
            QCOMPARE(scripted.waitCursorDepth, 2);
        }
        QCOMPARE(scripted.waitCursorDepth, 0);
        QCOMPARE(scripted.questions.size(), std::size_t{3});
        for (const auto& q : scripted.questions) QCOMPARE(q.waitCursorDepth, 0);
    }

    void notifyQuestionReportsTheOptOutBox_data() {
        QTest::addColumn<bool>("showOptOut");
        QTest::addColumn<bool>("tick");
        QTest::addColumn<bool>("pressOk");
        QTest::addColumn<bool>("expectedOptOut");
        QTest::newRow("ticked, OK") << true << true << true << true;
        QTest::newRow("not ticked, OK") << true << false << true << false;
        QTest::newRow("ticked, Cancel") << true << true << false << true;
        QTest::newRow("box hidden") << false << false << true << false;
    }
    void notifyQuestionReportsTheOptOutBox() {
        QFETCH(bool, showOptOut);
        QFETCH(bool, tick);
        QFETCH(bool, pressOk);
        QFETCH(bool, expectedOptOut);
        QtDesktop qt;
        bool boxVisible = false;
        WhenModal([&](QWidget* dlg) {
            auto* box = dlg->findChild<QCheckBox*>("1049");
            QVERIFY(box);
            boxVisible = box->isVisible();
            if (tick) QTest::mouseClick(box, Qt::LeftButton);
            auto* button = dlg->findChild<QPushButton*>(pressOk ? "1" : "2");
            QVERIFY(button);
            QTest::mouseClick(button, Qt::LeftButton);
        });
        bool optOut = false;
        const bool ok = qt.NotifyQuestion(nullptr, "Warning", "Are you sure?", showOptOut, &optOut);
        QCOMPARE(ok, pressOk);
        QCOMPARE(boxVisible, showOptOut);
        QCOMPARE(optOut, expectedOptOut);
    }

    void messageReturnsTheButtonPressed() {
        QtDesktop qt;
        WhenModal([](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            QCOMPARE(box->text(), QString("Keep it?"));
            box->button(QMessageBox::Yes)->click();
        });
        QCOMPARE(
            qt.Message(nullptr, "Make Backup", "Keep it?", MsgButtons::YesNo, MsgIcon::Information),
            MsgAnswer::Yes);
    }

    void messageShowsAFileNameAsItIs() {
        QtDesktop qt;
        const QString text = "Save changes to <s>x</s>.bin?";
        bool shownAsTyped = false;
        WhenModal([text, &shownAsTyped](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box) return;
            for (QLabel* label : box->findChildren<QLabel*>())
                shownAsTyped =
                    shownAsTyped || (label->text() == text && label->textFormat() == Qt::PlainText);
            box->button(QMessageBox::No)->click();
        });
        QCOMPARE(qt.Message(nullptr, "Corvane", text, MsgButtons::YesNoCancel, MsgIcon::Warning),
                 MsgAnswer::No);
        QVERIFY(shownAsTyped);
    }
};

QTEST_MAIN(DesktopTest)
#include "desktop_test.moc"

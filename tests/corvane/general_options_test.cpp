#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "corvane/commands/command_ids.h"
#include "corvane/dialogs/general_options_dlg.h"
#include "corvane/document/bytara_doc.h"
#include "corvane/frame/bytara_app.h"
#include "corvane/frame/main_frame.h"
#include "support/command_dialog.h"
#include "support/editor_fixture.h"

using namespace corvane;

namespace {

// Runs Options > General; act drives the shown dialog and ends it.
void RunGeneralOptions(EditorFixture& ed, const std::function<void(CGeneralOptionsDlg&)>& act) {
    RunCommandDialog<CGeneralOptionsDlg>(ed, ID_OPTIONS_GENERAL, act);
}

QLineEdit* UndoField(QWidget& dlg) { return dlg.findChild<QLineEdit*>(QStringLiteral("1047")); }

void Press(QWidget& dlg, const char* name) {
    auto* button = dlg.findChild<QPushButton*>(QString::fromLatin1(name));
    QVERIFY2(button, name);
    QTest::mouseClick(button, Qt::LeftButton);
}

}  // namespace

class GeneralOptionsTest : public QObject {
    Q_OBJECT
  private slots:
    void undoSizeIsReadAsAtolDoesAndCheckedAgainstItsRange_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<uint>("undoBufferK");
        QTest::newRow("2048") << "2048" << true << 2048u;
        QTest::newRow("0 turns undo off") << "0" << true << 0u;
        QTest::newRow("64K") << "64K" << true << 64u;
        QTest::newRow("blanks first") << "  \t12" << true << 12u;
        QTest::newRow("2049") << "2049" << false << 4u;
        QTest::newRow("-1") << "-1" << false << 4u;
        QTest::newRow("past 32 bits") << "4294967297" << false << 4u;
        QTest::newRow("abc") << "abc" << false << 4u;
        QTest::newRow("empty") << "" << false << 4u;
    }
    void undoSizeIsReadAsAtolDoesAndCheckedAgainstItsRange() {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(uint, undoBufferK);
        EditorFixture ed;
        ed.Start();
        bool stayedOpen = false;
        bool focusInField = false;
        RunGeneralOptions(ed, [&](CGeneralOptionsDlg& dlg) {
            QCOMPARE(UndoField(dlg)->text(), QString("4"));
            UndoField(dlg)->setText(typed);
            // Whatever is refused keeps the check boxes out of the options too.
            QTest::mouseClick(dlg.findChild<QCheckBox*>(QStringLiteral("1032")), Qt::LeftButton);
            Press(dlg, "1");
            stayedOpen = dlg.isVisible();
            focusInField = dlg.focusWidget() == UndoField(dlg);
        });
        QCOMPARE(ed.Settings().General().undoBufferK, std::uint32_t{undoBufferK});
        QCOMPARE(ed.Settings().General().backup != 0, !accepted);
        QCOMPARE(stayedOpen, !accepted);
        if (accepted) {
            QVERIFY(ed.desk.questions.empty());
            return;
        }
        QVERIFY(focusInField);
        QCOMPARE(ed.desk.questions.size(), std::size_t{1});
        const ScriptedDesktop::Question& q = ed.desk.questions.front();
        QCOMPARE(q.caption, QString("Invalid Undo Buffer Size"));
        QCOMPARE(q.text, QString("Undo Buffer must be between 0K and 2048K"));
        QCOMPARE(q.buttons, MsgButtons::Ok);
    }

    void checkBoxesCountOnlyThroughOk() {
        EditorFixture ed;
        ed.Start();
        ed.Settings().ChangeGeneral([&](GeneralSettings& g) { g.noteWrap = 0; });
        auto untick = [](CGeneralOptionsDlg& dlg) {
            auto* warn = dlg.findChild<QCheckBox*>(QStringLiteral("1033"));
            QVERIFY(warn->isChecked());
            QVERIFY(!dlg.findChild<QCheckBox*>(QStringLiteral("1034"))->isChecked());
            QTest::mouseClick(warn, Qt::LeftButton);
        };
        RunGeneralOptions(ed, [&](CGeneralOptionsDlg& dlg) {
            untick(dlg);
            Press(dlg, "2");
        });
        QCOMPARE(ed.Settings().General().warnInsDel, std::int16_t{1});
        RunGeneralOptions(ed, [&](CGeneralOptionsDlg& dlg) {
            untick(dlg);
            Press(dlg, "1");
        });
        QCOMPARE(ed.Settings().General().warnInsDel, std::int16_t{0});
        QCOMPARE(ed.Settings().General().backup, std::int16_t{1});
        QCOMPARE(ed.Settings().General().noteWrap, std::int16_t{0});
    }

    void everyDocumentTakesANewBudgetWithoutARepaint() {
        EditorFixture ed;
        ed.Start({ed.Write("a.bin", "AAAA"), ed.Write("b.bin", "BBBB")});
        QList<QSignalSpy*> spies;
        for (CBytaraDoc* doc : ed.App().GetDocuments())
            spies << new QSignalSpy(doc, &CBytaraDoc::viewsHinted);
        QCOMPARE(spies.size(), 2);

        RunGeneralOptions(ed, [](CGeneralOptionsDlg& dlg) { Press(dlg, "1"); });
        for (CBytaraDoc* doc : ed.App().GetDocuments())
            QCOMPARE(doc->Edits().UndoList().GetLimit(), std::int64_t{4 * 1024});

        RunGeneralOptions(ed, [](CGeneralOptionsDlg& dlg) {
            UndoField(dlg)->setText("16");
            Press(dlg, "1");
        });
        for (CBytaraDoc* doc : ed.App().GetDocuments())
            QCOMPARE(doc->Edits().UndoList().GetLimit(), std::int64_t{16 * 1024});
        // The budget is the documents' business: no window paints again.
        for (QSignalSpy* spy : spies) QCOMPARE(spy->count(), 0);
        qDeleteAll(spies);
    }
};

QTEST_MAIN(GeneralOptionsTest)
#include "general_options_test.moc"

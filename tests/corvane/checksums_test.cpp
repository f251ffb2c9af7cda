#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QtTest>
#include <random>

#include "corvane/commands/checksum_commands.h"
#include "corvane/commands/command_ids.h"
#include "corvane/document/bytara_doc.h"
#include "corvane/frame/bytara_app.h"
#include "corvane/frame/main_frame.h"
#include "corvane/view/bytara_view.h"
#include "support/view_fixture.h"

using namespace corvane;

namespace {

QByteArray RandomBytes(int n) {
    std::mt19937 random(25);
    QByteArray bytes(n, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

// The first word that a command prints about a file of these bytes.
QString ToolSays(const QString& program, const QStringList& arguments, const QByteArray& bytes) {
    QTemporaryFile file;
    if (!file.open()) return QStringLiteral("no file");
    file.write(bytes);
    file.flush();
    QProcess process;
    process.start(program, QStringList(arguments) << file.fileName());
    process.waitForFinished(60000);
    return QString::fromLatin1(process.readAllStandardOutput())
        .section(QLatin1Char(' '), 0, 0)
        .trimmed();
}

// What the command-line tools say of the bytes, by checksum name.
QMap<QString, QString> ToolsSay(const QByteArray& bytes) {
    const QString sha3 = QStringLiteral(
        "import hashlib, sys; print(hashlib.sha3_256(open(sys.argv[1], 'rb').read()).hexdigest())");
    const QString adler = QStringLiteral(
        "import zlib, sys; print('%08x' % zlib.adler32(open(sys.argv[1], 'rb').read()))");
    return {
        {"CRC-32", ToolSays("crc32", {}, bytes)},
        {"Adler-32", ToolSays("python3", {"-c", adler}, bytes)},
        {"MD5", ToolSays("md5sum", {}, bytes)},
        {"SHA-1", ToolSays("sha1sum", {}, bytes)},
        {"SHA-256", ToolSays("sha256sum", {}, bytes)},
        {"SHA-512", ToolSays("sha512sum", {}, bytes)},
        {"SHA3-256", ToolSays("python3", {"-c", sha3}, bytes)},
        {"xxHash64", ToolSays("xxhsum", {"-H1"}, bytes)},
    };
}

// Runs Tools > Checksums and returns what its box shows, by name, once
// the sum has ended.
QMap<QString, QString> RunChecksums(ViewFixture& ed) {
    QMap<QString, QString> shown;
    ed.desk.onModal = [&](QDialog& dialog) {
        for (QLineEdit* field : dialog.findChildren<QLineEdit*>())
            shown.insert(field->objectName(), field->text());
        if (auto* copy = dialog.findChild<QPushButton*>("SHA-256 copy")) copy->click();
        return int(QDialog::Rejected);
    };
    QSignalSpy finished(&ed.App().Summing().Job(), &CDocumentJob::finished);
    if (!ed.Run(ID_TOOLS_CHECKSUMS)) return {{"error", "not run"}};
    if (!finished.wait(60000)) return {{"error", "not finished"}};
    return shown;
}

}  // namespace

class ChecksumsTest : public QObject {
    Q_OBJECT
  private slots:
    void aSelectionsChecksumsAgreeWithTheCommandLineTools() {
        ViewFixture ed;
        const QByteArray bytes = RandomBytes(300000);
        CBytaraView* view = ed.OpenView(bytes);
        QVERIFY(view);
        view->SelectRange(1001, 200000);
        const QMap<QString, QString> shown = RunChecksums(ed);
        QCOMPARE(shown, ToolsSay(bytes.mid(1001, 200000)));
        QCOMPARE(QGuiApplication::clipboard()->text(), shown.value("SHA-256"));
    }

    void theWholeDocumentWithoutASelectionAlsoWhenEmpty() {
        for (const QByteArray& bytes : {QByteArray("abc"), QByteArray()}) {
            ViewFixture ed;
            QVERIFY(ed.OpenView(bytes));
            QCOMPARE(RunChecksums(ed), ToolsSay(bytes));
        }
    }

    // A sum of 1 GiB shows its progress after a moment; its Cancel ends it
    // with no result and lets the document be edited again.
    void cancelEndsALongSum() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(QByteArray("x"));
        QVERIFY(view);
        CBytaraDoc* doc = ed.ActiveDocument();
        QCOMPARE(doc->InsertFill(1, 0x5A, 1 << 30), EditResult::Done);
        bool shownResults = false;
        ed.desk.onModal = [&](QDialog&) {
            shownResults = true;
            return int(QDialog::Rejected);
        };
        CDocumentJob& job = ed.App().Summing().Job();
        QSignalSpy finished(&job, &CDocumentJob::finished);
        QVERIFY(ed.Run(ID_TOOLS_CHECKSUMS));
        QVERIFY(doc->EditsHeld());
        QVERIFY(!ed.Frame().GetCommandAction(ID_TOOLS_CHECKSUMS)->isEnabled());
        QProgressDialog* progress = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (progress = ed.Frame().findChild<QProgressDialog*>("jobProgress")) != nullptr, 5000);
        QVERIFY(finished.isEmpty());
        auto* cancel = progress->findChild<QPushButton*>();
        QVERIFY(cancel);
        QTest::mouseClick(cancel, Qt::LeftButton);
        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.front().front().toBool(), true);
        QVERIFY(!shownResults);
        QVERIFY(!doc->EditsHeld());
        QVERIFY(ed.Frame().GetCommandAction(ID_TOOLS_CHECKSUMS)->isEnabled());
    }
};

QTEST_MAIN(ChecksumsTest)
#include "checksums_test.moc"

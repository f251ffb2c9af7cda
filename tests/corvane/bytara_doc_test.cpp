/*
 * Drives a CBytaraDoc through opening, changing, saving, renaming and closing, with real files in
 * a folder made anew for each test. A test sets the backup option, opens a file, changes its first
 * byte, queues the answers a person would give in the scripted desktop, and then calls the save or
 * close under test. Answers must be queued before the call that asks for them. Afterwards the test
 * compares three things: the questions the desktop recorded, the bytes and names left on disk, and
 * the document's own title, path and modified flag. Two small helpers stand in for a view and for
 * the file layer, to count update hints and copy calls.
 */
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../core/file_size_limit.h"
#include "core/general_settings.h"
#include "core/mem_block.h"
#include "core/posix_calls.h"
#include "core/string_table.h"
#include "corvane/document/bytara_doc.h"
#include "corvane/view/bytara_view.h"
#include "support/private_settings.h"
#include "support/scripted_desktop.h"
#include "support/test_folder.h"
#include "ui/native_path.h"

using namespace corvane;

namespace {

// The length is given because the literal holds a NUL: 9 characters of text, the NUL and 0xFF make
// 11 bytes. Without it the array would end after "old bytes". The last two bytes show up a save
// that treats the contents as text.
const QByteArray kOld = QByteArray("old bytes\0\xff", 11);

// A view that counts what its document tells it.
class CountingView : public CBytaraView {
  public:
    using CBytaraView::CBytaraView;
    // Does not pass the hint on to the base class; it just records it. lastHint holds the newest
    // hint, and -1 until the first one comes.
    void OnUpdate(int hint) override {
        ++updates;
        lastHint = hint;
    }
    int updates = 0;
    int lastHint = -1;
};

// The file layer's calls, counting the copies made within the system.
class CountingCopies : public PosixCalls {
  public:
    // Puts itself in place of the current calls and keeps those it replaced, so that the
    // destructor can put them back. It therefore counts for as long as it is in scope.
    CountingCopies() : m_previous(SetPosixCallsForTesting(this)) {}
    ~CountingCopies() override { SetPosixCallsForTesting(m_previous); }
    ssize_t CopyFileRange(int in, off_t* inOffset, int out, off_t* outOffset,
                          std::size_t n) override {
        // Counted before the real call, so a copy that the system refuses counts too. A count of 0
        // means that none was even tried.
        ++copies;
        return PosixCalls::CopyFileRange(in, inOffset, out, outOffset, n);
    }
    int copies = 0;

  private:
    PosixCalls* m_previous;
};

// How a test makes the next save fail, also for root.
enum class Breakage { None, SaveAsIntoMissingFolder, FolderRemoved, TargetIsFolder };

}  // namespace

// Lets the enums travel through QVariant, which addColumn and QFETCH use to carry test data. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(MsgAnswer)
Q_DECLARE_METATYPE(Breakage)

class BytaraDocTest : public QObject {
    Q_OBJECT
  private:
    PrivateSettings m_config;
    // Made by init and dropped by cleanup, so no file or recorded question passes from one data
    // row to the next.
    std::unique_ptr<TestFolder> m_dir;
    std::unique_ptr<ScriptedDesktop> m_desk;
    // The settings every document of a test is made with.
    GeneralSettings m_general;

    QString PathOf(const QString& name) const { return m_dir->filePath(name); }

    // Returns the path of the new file, so the call can be handed straight to OnOpenDocument.
    QString Write(const QString& name, const QByteArray& bytes = kOld) const {
        return m_dir->Write(name, bytes);
    }

    // A file that cannot be opened gives the marker "<missing>" and not an empty array, so one
    // comparison can tell an absent file from an empty one. A folder under that name gives the
    // marker too.
    static QByteArray Read(const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return QByteArray("<missing>");
        return f.readAll();
    }

    // Hidden entries are listed as well, so a leftover temporary file with a leading dot would be
    // seen. The order is by name, and callers must give their expected list in that order.
    QStringList Folder(const QString& sub = {}) const {
        return QDir(PathOf(sub))
            .entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    // Changes the first byte as typing would, and marks the document.
    static void Change(CBytaraDoc& doc) { doc.Overwrite(0, 'N'); }

    // What the file must hold once a document opened on kOld has gone through Change and been
    // saved: 'N' in place of 'o', then the other 10 bytes as they were.
    static QByteArray Changed() { return QByteArray("N") + kOld.mid(1); }

    // The question before saving over another program's change to path.
    static QString ChangedByOtherQuestion(const QString& path) {
        // Needs the absolute path, as the document's question shows it in that form.
        return QString(
                   "\"%1\" was changed by another program since it was opened. Save over it "
                   "anyway?")
            .arg(QFileInfo(path).absoluteFilePath());
    }

    // Needs at least one recorded question; tests check the count first or have just caused a
    // question.
    const ScriptedDesktop::Question& LastQuestion() const { return m_desk->questions.back(); }

  private slots:
    // Qt Test runs this before each test function and again before each data row. The default
    // settings have the backup option on, so a test that does not set it will be asked about a
    // backup on a plain Save.
    void init() {
        m_dir = std::make_unique<TestFolder>();
        m_desk = std::make_unique<ScriptedDesktop>();
        m_general = GeneralSettings{};
    }

    void cleanup() {
        // Shows that each wait cursor was ended, also after a save that failed. If this fails, the
        // function returns before the two resets, and the next init replaces the old objects
        // instead.
        if (m_desk) QCOMPARE(m_desk->waitCursorDepth, 0);
        m_desk.reset();
        m_dir.reset();
    }

    // Each row is one plain Save of a changed file. The question and the backup name are written
    // out in full, so the rule that makes A.BAK from A.BIN is tested as well.
    void saveAsksAboutABackup_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("backup");
        QTest::addColumn<MsgAnswer>("answer");
        QTest::addColumn<QString>("question");    // empty: none asked
        QTest::addColumn<QString>("backupName");  // empty: no backup left
        QTest::newRow("Yes keeps the old bytes")
            << "A.BIN" << 1 << MsgAnswer::Yes << "Would you like to make a backup of A.BIN (A.BAK)?"
            << "A.BAK";
        QTest::newRow("No keeps none")
            << "A.BIN" << 1 << MsgAnswer::No << "Would you like to make a backup of A.BIN (A.BAK)?"
            << "";
        // With no extension to replace, .BAK is added to the whole name.
        QTest::newRow("name without extension")
            << "DATA" << 1 << MsgAnswer::Yes
            << "Would you like to make a backup of DATA (DATA.BAK)?"
            << "DATA.BAK";
        // Putting .BAK in place of .BAK gives the same name, so the backup and the new file both
        // want X.BAK. The row expects one file there, holding the changed bytes.
        QTest::newRow("the backup's own name leaves only the new file")
            << "X.BAK" << 1 << MsgAnswer::Yes << "Would you like to make a backup of X.BAK (X.BAK)?"
            << "";
        // A Yes is still queued here, but nothing may use it up: the test checks that no question
        // was recorded.
        QTest::newRow("option off asks nothing") << "A.BIN" << 0 << MsgAnswer::Yes << ""
                                                 << "";
    }
    void saveAsksAboutABackup() {
        QFETCH(QString, name);
        QFETCH(int, backup);
        QFETCH(MsgAnswer, answer);
        QFETCH(QString, question);
        QFETCH(QString, backupName);
        m_general.backup = static_cast<std::int16_t>(backup);
        CBytaraDoc doc(m_general);
        QVERIFY(doc.OnOpenDocument(Write(name)));
        Change(doc);
        m_desk->messageAnswers.push_back(answer);

        QVERIFY(doc.DoFileSave());

        if (question.isEmpty()) {
            QVERIFY(m_desk->questions.empty());
        } else {
            // Exactly one question: the backup is asked about once, with no second box after a
            // save that worked.
            QCOMPARE(m_desk->questions.size(), size_t{1});
            QCOMPARE(LastQuestion().caption, QString("Make Backup"));
            QCOMPARE(LastQuestion().text, question);
            QCOMPARE(LastQuestion().buttons, MsgButtons::YesNo);
            QCOMPARE(LastQuestion().icon, MsgIcon::Information);
        }
        QCOMPARE(Read(PathOf(name)), Changed());
        // Builds the full list of names that may be in the folder: the file itself, plus the
        // backup where the row expects one.
        QStringList expected{name};
        if (!backupName.isEmpty()) {
            QCOMPARE(Read(PathOf(backupName)), kOld);
            expected << backupName;
        }
        expected.sort();
        QCOMPARE(Folder(), expected);  // no temporary file is left either
        QVERIFY(!doc.IsModified());
        QCOMPARE(doc.GetTitle(), name);
        QVERIFY(m_desk->waitCursorUses > 0);
        // The answer to the question must not alter the option it came from.
        QCOMPARE(m_general.backup, backup);
    }

    // Both settings of the option must behave alike during Save As; they differ only in the plain
    // Save that follows it.
    void saveAsNeverAsksAndKeepsTheOption_data() {
        QTest::addColumn<int>("backup");
        QTest::newRow("backup on") << 1;
        QTest::newRow("backup off") << 0;
    }
    void saveAsNeverAsksAndKeepsTheOption() {
        QFETCH(int, backup);
        m_general.backup = static_cast<std::int16_t>(backup);
        CBytaraDoc doc(m_general);
        QVERIFY(doc.OnOpenDocument(Write("A.BIN")));
        Change(doc);
        m_desk->saveAnswers.push_back(PathOf("B.BIN"));

        QVERIFY(doc.DoFileSaveAs());

        // The single question is the file dialog itself, so a backup question with the option on
        // would make the count 2.
        QCOMPARE(m_desk->questions.size(), size_t{1});
        QCOMPARE(LastQuestion().kind, ScriptedDesktop::Question::SaveFile);
        QCOMPARE(m_general.backup, backup);
        QCOMPARE(Read(PathOf("A.BIN")), kOld);
        QCOMPARE(Read(PathOf("B.BIN")), Changed());
        QCOMPARE(Folder(), QStringList({"A.BIN", "B.BIN"}));
        // The document takes over the new path in absolute form, and its title is the last part of
        // that path.
        QCOMPARE(doc.GetPathName(), QFileInfo(PathOf("B.BIN")).absoluteFilePath());
        QCOMPARE(doc.GetTitle(), QString("B.BIN"));
        QVERIFY(!doc.IsModified());

        // The document now lives under the new name, and a plain Save asks
        // as the option says.
        Change(doc);
        QCOMPARE(doc.GetTitle(), QString("B.BIN*"));
        // Drops what Save As recorded, so the list below holds just the questions of the second
        // save.
        m_desk->Reset();
        // With the option off this answer stays unused; with it on, No lets the save go on without
        // a backup.
        m_desk->messageAnswers.push_back(MsgAnswer::No);
        QVERIFY(doc.DoFileSave());
        QCOMPARE(m_desk->QuestionTexts(),
                 backup ? QStringList{"Would you like to make a backup of B.BIN (B.BAK)?"}
                        : QStringList{});
    }

    void cancelledSaveAsLeavesTheDocumentChanged() {
        CBytaraDoc doc(m_general);
        QVERIFY(doc.OnOpenDocument(Write("A.BIN")));
        Change(doc);
        // An empty name plays a person who leaves the file dialog without choosing a file.
        m_desk->saveAnswers.push_back(QString());

        QVERIFY(!doc.DoFileSaveAs());

        QCOMPARE(doc.GetTitle(), QString("A.BIN*"));
        QVERIFY(doc.IsModified());
        QCOMPARE(doc.GetBaseTitle(), QString("A.BIN"));
        // This is the default value, as the test never sets it: cancelling must leave the option
        // alone.
        QCOMPARE(m_general.backup, 1);
        QCOMPARE(Read(PathOf("A.BIN")), kOld);
        // Closing it still asks.
        m_desk->messageAnswers.push_back(MsgAnswer::Cancel);
        // Cancel makes SaveModified return false, which tells the caller not to close. The
        // question uses the name without the change mark.
        QVERIFY(!doc.SaveModified());
        QCOMPARE(m_desk->QuestionTexts(), QStringList{"Save changes to A.BIN?"});
    }

    // The reason is the system's own error text, which must appear somewhere in the message shown.
    void failedSaveTellsWhyAndStaysChanged_data() {
        QTest::addColumn<Breakage>("breakage");
        QTest::addColumn<QString>("reason");
        QTest::newRow("Save As into a missing folder")
            << Breakage::SaveAsIntoMissingFolder << "No such file or directory";
        QTest::newRow("folder removed after opening")
            << Breakage::FolderRemoved << "No such file or directory";
        QTest::newRow("file replaced by a folder") << Breakage::TargetIsFolder << "Is a directory";
    }
    void failedSaveTellsWhyAndStaysChanged() {
        QFETCH(Breakage, breakage);
        QFETCH(QString, reason);
        // A folder of its own lets one case remove the file's whole surroundings while the test's
        // main folder stays.
        QVERIFY(QDir(m_dir->path()).mkdir("sub"));
        const QString path = Write("sub/A.BIN");
        CBytaraDoc doc(m_general);
        QVERIFY(doc.OnOpenDocument(path));
        Change(doc);

        // Starts as true, so a row that never reached a save would fail at the check below instead
        // of passing unnoticed.
        bool ok = true;
        // Permission bits would not stop root, so each case takes away or blocks the place the
        // save needs.
        switch (breakage) {
            case Breakage::SaveAsIntoMissingFolder:
                // No folder called "missing" is ever made, so the new file cannot be created
                // there.
                m_desk->saveAnswers.push_back(PathOf("missing/B.BIN"));
                ok = doc.DoFileSaveAs();
                break;
            case Breakage::FolderRemoved:
                QVERIFY(QDir(PathOf("sub")).removeRecursively());
                m_desk->messageAnswers.push_back(MsgAnswer::Yes);  // a backup, please
                ok = doc.DoFileSave();
                break;
            case Breakage::TargetIsFolder:
                // The file must go first, since a folder cannot be made under a name that is in
                // use.
                QVERIFY(QFile::remove(path));
                QVERIFY(QDir(PathOf("sub")).mkdir("A.BIN"));
                m_desk->messageAnswers.push_back(MsgAnswer::Yes);
                ok = doc.DoFileSave();
                break;
            case Breakage::None:
                break;
        }

        QVERIFY(!ok);
        QCOMPARE(LastQuestion().kind, ScriptedDesktop::Question::Message);
        QCOMPARE(LastQuestion().caption, QString("Corvane"));
        QCOMPARE(LastQuestion().buttons, MsgButtons::Ok);
        QVERIFY2(LastQuestion().text.contains(reason), qPrintable(LastQuestion().text));
        QVERIFY(doc.IsModified());
        QCOMPARE(doc.GetTitle(), QString("A.BIN*"));
        // Holds for the failed Save As too: the document takes the new path only once the bytes
        // have been written there.
        QCOMPARE(doc.GetPathName(), QFileInfo(path).absoluteFilePath());
        QCOMPARE(m_desk->unanswered, 0);
        // Only in this case is the old file still there to be read; the other two have removed it.
        if (breakage == Breakage::SaveAsIntoMissingFolder) {
            QCOMPARE(Read(path), kOld);
            QCOMPARE(Folder("sub"), QStringList{"A.BIN"});
        }
        if (breakage == Breakage::TargetIsFolder) {
            QVERIFY(QFileInfo(path).isDir());
            QCOMPARE(Folder("sub"), QStringList{"A.BIN"});  // no backup, no temporary file
        }
        // The change itself is not lost either.
        const auto bytes = doc.Bytes();
        // The length is passed along because the bytes hold a NUL, at which a plain C string would
        // end.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(bytes.data()),
                            static_cast<qsizetype>(bytes.size())),
                 Changed());
    }

    void fileNameThatIsNotUtf8OpensAndSavesByItsBytes() {
        // With the option off no backup question comes, so the test needs no queued answers.
        m_general.backup = 0;
        // 0xFF and 0xFE never occur in valid UTF-8, so this name cannot pass through ordinary text
        // conversion and come back the same.
        const std::string raw = NativeFromPath(PathOf("A")) + "\xFF\xFE.BIN";
        {
            // The inner block closes the stream, so the bytes are on disk before the document
            // opens the file.
            std::ofstream out(raw, std::ios::binary);
            out.write(kOld.constData(), kOld.size());
        }
        CBytaraDoc doc(m_general);
        const QString path = PathFromNative(raw);
        QVERIFY(doc.OnOpenDocument(path));
        QCOMPARE(doc.GetTitle(), QString("A\\xFF\\xFE.BIN"));
        Change(doc);
        QVERIFY(doc.DoFileSave());
        QCOMPARE(doc.GetTitle(), QString("A\\xFF\\xFE.BIN"));
        std::ifstream in(raw, std::ios::binary);
        // Reads raw bytes through stream buffer iterators, which skip no white space and do not
        // stop at the NUL.
        const std::string saved{std::istreambuf_iterator<char>(in), {}};
        QCOMPARE(QByteArray::fromStdString(saved), Changed());
        std::vector<std::string> names;
        // Lists the folder by native names, since Qt's own listing could not give this name back.
        // One entry means that no temporary file is left and that the save made no second file
        // under the escaped name.
        for (const auto& e : std::filesystem::directory_iterator(NativeFromPath(m_dir->path())))
            names.push_back(e.path().filename().string());
        QCOMPARE(names, std::vector<std::string>{"A\xFF\xFE.BIN"});
        // Qt cannot remove what it cannot name.
        QVERIFY(::unlink(raw.c_str()) == 0);
        // Told by its bytes, shown escaped.
        QCOMPARE(NativeFromPath(path), raw);
        // The pair C3 A9 is valid UTF-8 and shows as one letter, while the lone E9 does not form a
        // character and shows as \xE9.
        QCOMPARE(PathForDisplay(PathFromNative("ok \xC3\xA9 \xE9")), QString("ok \u00E9 \\xE9"));
    }

    // A newline or another control character in a name would break the
    // title bar or the list it stands in; it shows escaped, as a byte that is
    // no UTF-8 does, and the file still opens by its real name.
    void controlCharactersInANameShowEscaped() {
        const struct {
            const char* native;
            const char* shown;
        } names[] = {
            {"two\nlines.bin", "two\\x0Alines.bin"},
            {"tab\tbell\a.bin", "tab\\x09bell\\x07.bin"},
            {"del\x7F.bin", "del\\x7F.bin"},
            {"next\xC2\x85line.bin", "next\\u0085line.bin"},  // U+0085, a C1 control
            {"caf\xC3\xA9 \xE9.bin", "caf\u00E9 \\xE9.bin"},
        };
        for (const auto& name : names) {
            // Checks the conversion by itself first; the title check below then shows that the
            // document uses the same form.
            QCOMPARE(PathForDisplay(PathFromNative(name.native)), QString(name.shown));
            const std::string raw = NativeFromPath(m_dir->path()) + "/" + name.native;
            // The unnamed stream is destroyed at the end of this statement, which writes out and
            // closes the file before it is opened below.
            std::ofstream(raw, std::ios::binary) << "x";
            CBytaraDoc doc(m_general);
            QVERIFY(doc.OnOpenDocument(PathFromNative(raw)));
            QCOMPARE(doc.GetTitle(), QString(name.shown));
            // Removed by its native name, for the same reason as in the test before.
            QVERIFY(::unlink(raw.c_str()) == 0);
        }
    }

    // Two ways in which the path can stop meaning the file that was opened, each with both
    // answers.
    void saveAsksBeforeWritingToAnotherFileOrOverAChange_data() {
        QTest::addColumn<bool>("linkPut");  // else another program appends to the file
        QTest::addColumn<MsgAnswer>("answer");
        QTest::newRow("a link put in its place, No leaves the other file") << true << MsgAnswer::No;
        QTest::newRow("a link put in its place, Yes writes there") << true << MsgAnswer::Yes;
        QTest::newRow("bytes appended, No keeps everything") << false << MsgAnswer::No;
        QTest::newRow("bytes appended, Yes saves over them") << false << MsgAnswer::Yes;
    }
    void saveAsksBeforeWritingToAnotherFileOrOverAChange() {
        QFETCH(bool, linkPut);
        QFETCH(MsgAnswer, answer);
        // Keeps the backup question away, so the one question counted below must be the warning.
        m_general.backup = 0;
        CBytaraDoc doc(m_general);
        const QString path = Write("A.BIN");
        QVERIFY(doc.OnOpenDocument(path));
        Change(doc);
        // written is the file a Yes would write to, and kept is what it must still hold after a
        // No. The start values fit the case of appended bytes; the link case replaces them.
        QString written = path;
        QByteArray kept = kOld + "OTHER PROGRAM";
        QString question = ChangedByOtherQuestion(path);
        if (linkPut) {
            // Another user's link, put where the file was.
            written = Write("OTHER.BIN", "not yours");
            kept = "not yours";
            // The old file has to go first, since a link cannot be made over an existing name.
            QVERIFY(QFile::remove(path));
            QVERIFY(QFile::link(written, path));
            question = QString(
                           "\"%1\" now leads to \"%2\", not to the file that "
                           "was opened or last saved. Save there anyway?")
                           .arg(QFileInfo(path).absoluteFilePath(), written);
        } else {
            // The file grows from 11 to 24 bytes. f is closed at the end of this branch, so the
            // added bytes are on disk before the save looks.
            QFile f(path);
            QVERIFY(f.open(QIODevice::Append));
            QCOMPARE(f.write("OTHER PROGRAM"), 13);
        }
        m_desk->messageAnswers.push_back(answer);

        QCOMPARE(doc.DoFileSave(), answer == MsgAnswer::Yes);

        QCOMPARE(m_desk->questions.size(), size_t{1});
        QCOMPARE(LastQuestion().caption, QString("Corvane"));
        QCOMPARE(LastQuestion().buttons, MsgButtons::YesNo);
        QCOMPARE(LastQuestion().icon, MsgIcon::Warning);
        QCOMPARE(LastQuestion().text, question);
        QCOMPARE(Read(written), answer == MsgAnswer::Yes ? Changed() : kept);
        // A No must count as not saved: the flag stays set, and the change is still in memory.
        QCOMPARE(doc.IsModified(), answer == MsgAnswer::No);
        QCOMPARE(doc.ByteAt(0), std::uint8_t{'N'});
        // After No the question stays until the person agrees; once written,
        // the file there is the document's own.
        Change(doc);
        // After Yes the second save asks nothing, so this answer stays unused and the count stays
        // at 1. After No the same warning comes again, is refused again, and the count becomes 2.
        m_desk->messageAnswers.push_back(MsgAnswer::No);
        QCOMPARE(doc.DoFileSave(), answer == MsgAnswer::Yes);
        QCOMPARE(m_desk->questions.size(), size_t{answer == MsgAnswer::Yes ? 1u : 2u});
    }

    // The bytes a document still holds as its file does are copied from the
    // file while it is as it was read, never once another program changed
    // it.
    void theUnchangedRestIsCopiedFromAnUnchangedFileOnly() {
        m_general.backup = 0;
        const QString same = Write("SAME.BIN");
        const QString other = Write("OTHER.BIN");
        // A file changed within two seconds before it was read is not taken
        // as unchanged on the word of its times.
        QTest::qSleep(2100);
        CBytaraDoc sameDoc(m_general), otherDoc(m_general);
        QVERIFY(sameDoc.OnOpenDocument(same));
        QVERIFY(otherDoc.OnOpenDocument(other));
        Change(sameDoc);
        Change(otherDoc);
        // Has the same 11 bytes in length and the same first byte as before; only the other 10
        // differ. Had the save copied the rest from this file, the result would be 'N' followed by
        // X's, and the comparison with Changed() would fail.
        WriteWholeFile(other, QByteArray("o") + QByteArray(kOld.size() - 1, 'X'));
        m_desk->messageAnswers = {MsgAnswer::Yes};

        // Made after both files are opened, so only copies made during the saves are counted.
        CountingCopies posix;
        QVERIFY(sameDoc.DoFileSave());
        QVERIFY(posix.copies > 0);
        QCOMPARE(Read(same), Changed());
        // Starts the count again, so that the copies of the first save do not hide what the second
        // one does.
        posix.copies = 0;
        QVERIFY(otherDoc.DoFileSave());
        QCOMPARE(posix.copies, 0);
        QCOMPARE(Read(other), Changed());
        // Just one question in all: the file nobody else touched was saved without a word.
        QCOMPARE(m_desk->QuestionTexts(), QStringList{ChangedByOtherQuestion(other)});
    }

    void anotherProgramsChangeIsAskedAboutBeforeTheBackup_data() {
        QTest::addColumn<MsgAnswer>("answer");
        QTest::newRow("No asks nothing more") << MsgAnswer::No;
        QTest::newRow("Yes asks about the backup") << MsgAnswer::Yes;
    }
    void anotherProgramsChangeIsAskedAboutBeforeTheBackup() {
        QFETCH(MsgAnswer, answer);
        m_general.backup = 1;
        CBytaraDoc doc(m_general);
        const QString path = Write("A.BIN");
        QVERIFY(doc.OnOpenDocument(path));
        Change(doc);
        // Replaces the contents after opening, so the file on disk differs both from what was read
        // and from the changed document.
        WriteWholeFile(path, "OTHER PROGRAM");
        // The second answer is for the backup question, which comes only if the first answer was
        // Yes.
        m_desk->messageAnswers = {answer, MsgAnswer::Yes};

        QCOMPARE(doc.DoFileSave(), answer == MsgAnswer::Yes);

        QStringList asked{ChangedByOtherQuestion(path)};
        if (answer == MsgAnswer::Yes) asked << "Would you like to make a backup of A.BIN (A.BAK)?";
        QCOMPARE(m_desk->QuestionTexts(), asked);
        QCOMPARE(Read(path), answer == MsgAnswer::Yes ? Changed() : QByteArray("OTHER PROGRAM"));
        // The backup holds what the save is about to replace, the other program's bytes, and not
        // the bytes the document was opened with. After No there is no backup at all.
        QCOMPARE(Read(PathOf("A.BAK")),
                 answer == MsgAnswer::Yes ? QByteArray("OTHER PROGRAM") : QByteArray("<missing>"));
    }

    void backupThatCannotBeMadeIsToldAndAsked_data() {
        QTest::addColumn<MsgAnswer>("answer");
        QTest::newRow("No keeps the old file") << MsgAnswer::No;
        QTest::newRow("Yes saves without a backup") << MsgAnswer::Yes;
    }
    void backupThatCannotBeMadeIsToldAndAsked() {
        QFETCH(MsgAnswer, answer);
        // A second hard link: the file is written in place and its backup
        // must be a copy, which the file-size limit below refuses.
        Write("A.BIN");
        // A second name for the same file. A backup made by renaming would leave B.BIN with the
        // old contents while A.BIN became a separate file.
        QVERIFY(::link(QFile::encodeName(PathOf("A.BIN")).constData(),
                       QFile::encodeName(PathOf("B.BIN")).constData()) == 0);
        CBytaraDoc doc(m_general);
        QVERIFY(doc.OnOpenDocument(PathOf("A.BIN")));
        Change(doc);
        // The first Yes asks for the backup; the second answer is for the question that follows
        // when it cannot be made.
        m_desk->messageAnswers = {MsgAnswer::Yes, answer};
        bool ok = true;
        {
            // 4 is below the 11 bytes of the old file, so its copy cannot be completed. The inner
            // block ends the limit before the checks start.
            test::FileSizeLimit limit(4);
            QVERIFY(limit.ok());
            ok = doc.DoFileSave();
        }

        // False for both answers: No stops the save, and with Yes the save itself fails under the
        // same limit.
        QVERIFY(!ok);
        // Must come before the access to the second entry below.
        QVERIFY(m_desk->questions.size() >= 2);
        const ScriptedDesktop::Question& q = m_desk->questions[1];
        QCOMPARE(q.caption, QString("Make Backup"));
        QCOMPARE(q.text,
                 QString("The backup A.BAK could not be made: File too large.\nSave anyway?"));
        QCOMPARE(q.buttons, MsgButtons::YesNo);
        QCOMPARE(q.icon, MsgIcon::Warning);
        // Yes: the save goes on and fails in its turn (the limit holds for
        // the copy of the old bytes, too), and says so; No: nothing more.
        QCOMPARE(m_desk->questions.size(), answer == MsgAnswer::Yes ? size_t{3} : size_t{2});
        QCOMPARE(Read(PathOf("A.BIN")), kOld);
        // Neither an unfinished A.BAK nor a temporary file may stay behind after the failure.
        QCOMPARE(Folder(), QStringList({"A.BIN", "B.BIN"}));
        QVERIFY(doc.IsModified());
    }

    void backupThatCannotTakeItsNameIsToldAfterTheSave() {
        CBytaraDoc doc(m_general);
        QVERIFY(doc.OnOpenDocument(Write("A.BIN")));
        // The folder is not empty, so it can neither be replaced by a file nor removed by a plain
        // rmdir.
        QVERIFY(QDir(m_dir->path()).mkpath("A.BAK/full"));  // a folder in the way
        Change(doc);
        m_desk->messageAnswers.push_back(MsgAnswer::Yes);

        // Still succeeds: the new bytes are in place by the time the backup fails to get its name,
        // so this ends in a note and not in a failed save.
        QVERIFY(doc.DoFileSave());

        QCOMPARE(m_desk->questions.size(), size_t{2});
        const QString note = LastQuestion().text;
        QVERIFY2(note.startsWith("The backup A.BAK could not be made: Is a directory. The old "
                                 "contents are kept in \""),
                 qPrintable(note));
        // Takes the text between the first and second quotation marks, which is the path of the
        // kept file. Reading that file proves that the note tells the truth.
        const QString kept = note.section('"', 1, 1);
        QCOMPARE(Read(kept), kOld);
        QCOMPARE(Read(PathOf("A.BIN")), Changed());
        QVERIFY(!doc.IsModified());
    }

    void titleShowsTheChangeMark() {
        m_general.backup = 0;
        CBytaraDoc doc(m_general);
        // Connected before the file is opened, so that the first title is recorded too.
        QSignalSpy titles(&doc, &CBytaraDoc::titleChanged);
        QVERIFY(doc.OnOpenDocument(Write("A.BIN")));
        Change(doc);
        QCOMPARE(doc.GetTitle(), QString("A.BIN*"));
        Change(doc);
        QCOMPARE(doc.GetTitle(), QString("A.BIN*"));
        QVERIFY(doc.DoFileSave());
        QCOMPARE(doc.GetTitle(), QString("A.BIN"));
        QStringList seen;
        for (const QList<QVariant>& args : titles) seen << args.at(0).toString();
        // Three signals for two changes: the second Change leaves the title as it was and must not
        // announce it again.
        QCOMPARE(seen, QStringList({"A.BIN", "A.BIN*", "A.BIN"}));

        // A new document takes its name from its first save.
        CBytaraDoc fresh(m_general);
        QVERIFY(fresh.OnNewDocument());
        QVERIFY(fresh.GetTitle().startsWith("Bytara"));
        QCOMPARE(fresh.GetSize(), 0);
        QVERIFY(!fresh.IsModified());
        // Puts three bytes of 0x41 at the start of the empty document, which is the "AAA" read
        // back from the file below.
        QCOMPARE(fresh.InsertFill(0, 0x41, 3), EditResult::Done);
        QCOMPARE(fresh.GetTitle(), fresh.GetBaseTitle() + "*");
        const QString untitled = fresh.GetBaseTitle();
        m_desk->saveAnswers.push_back(PathOf("NEW.BIN"));
        // With no path yet, a plain Save opens the file dialog and suggests the base title,
        // without the change mark.
        QVERIFY(fresh.DoFileSave());
        QCOMPARE(LastQuestion().kind, ScriptedDesktop::Question::SaveFile);
        QCOMPARE(LastQuestion().text, untitled);  // the name suggested
        QCOMPARE(Read(PathOf("NEW.BIN")), QByteArray("AAA"));
        QCOMPARE(fresh.GetTitle(), QString("NEW.BIN"));
        // Setting the flag by hand must update the title as an edit does.
        fresh.SetModifiedFlag(true);
        QCOMPARE(fresh.GetTitle(), QString("NEW.BIN*"));
    }

    void readOnlyRefusesSaveButNotSaveAs() {
        CBytaraDoc doc(m_general);
        QVERIFY(doc.OnOpenDocument(Write("A.BIN")));
        doc.SetReadOnly(true);
        QCOMPARE(doc.GetTitle(), QString("A.BIN [Read-Only]"));
        QVERIFY(doc.IsReadOnly());

        Change(doc);
        // The change mark takes the place of the read-only mark; the two are not shown together.
        QCOMPARE(doc.GetTitle(), QString("A.BIN*"));
        // Refused without a question, not even the one about a backup, although that option is on
        // here.
        QVERIFY(!doc.DoFileSave());  // asked for anyway
        QVERIFY(m_desk->questions.empty());
        QCOMPARE(Read(PathOf("A.BIN")), kOld);
        QVERIFY(doc.IsModified());

        m_desk->saveAnswers.push_back(PathOf("B.BIN"));
        QVERIFY(doc.DoFileSaveAs());
        QCOMPARE(Read(PathOf("B.BIN")), Changed());
        QCOMPARE(Read(PathOf("A.BIN")), kOld);
        // The new file does not inherit the read-only state, so its title has no mark.
        QCOMPARE(doc.GetTitle(), QString("B.BIN"));
        QVERIFY(!doc.IsModified());
    }

    void openFailureTellsWhyAndLeavesNoDocument_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("noMemory");
        QTest::addColumn<QString>("text");  // the whole text, or a part of it
        QTest::newRow("missing file") << "GONE.BIN" << false << "No such file or directory";
        QTest::newRow("folder") << "DIR" << false << "Is a directory";
        // Takes the expected text from the same string table as the program, so a new wording
        // needs no change here. If the entry is missing, the row expects "?" and not an empty
        // text.
        QTest::newRow("no memory")
            << "BIG.BIN" << true << QString::fromLatin1(LoadString(61216).value_or("?").data());
    }
    void openFailureTellsWhyAndLeavesNoDocument() {
        QFETCH(QString, name);
        QFETCH(bool, noMemory);
        QFETCH(QString, text);
        if (name == "DIR") QVERIFY(QDir(m_dir->path()).mkdir(name));
        if (noMemory) Write(name, QByteArray(100, 'x'));
        // A limit of 50 is too small for the 100 bytes of the file, so the open runs out of room
        // without using up real memory. The old limit is put back before the first check, because
        // a failed check returns at once and would leave it in force for later tests.
        const std::int32_t limit =
            CMemBlock::SetCapacityLimitForTesting(noMemory ? 50 : CMemBlock::kMaxSize);
        CBytaraDoc doc(m_general);
        const bool ok = doc.OnOpenDocument(PathOf(name));
        CMemBlock::SetCapacityLimitForTesting(limit);

        QVERIFY(!ok);
        QCOMPARE(m_desk->questions.size(), size_t{1});
        QCOMPARE(LastQuestion().caption, QString("Corvane"));
        QCOMPARE(LastQuestion().buttons, MsgButtons::Ok);
        // The memory message is compared as a whole, while a file error must name both the
        // system's reason and the file.
        if (noMemory) {
            QCOMPARE(LastQuestion().text, text);
        } else {
            QVERIFY2(LastQuestion().text.contains(text), qPrintable(LastQuestion().text));
            QVERIFY2(LastQuestion().text.contains(name), qPrintable(LastQuestion().text));
        }
        QCOMPARE(doc.GetSize(), 0);
    }

    void saveModifiedAsksBeforeClosing_data() {
        QTest::addColumn<MsgAnswer>("answer");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("breakTarget");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QByteArray>("fileAfter");
        QTest::newRow("Yes saves") << MsgAnswer::Yes << false << false << true << Changed();
        QTest::newRow("No closes without saving")
            << MsgAnswer::No << false << false << true << kOld;
        QTest::newRow("Cancel stops the close")
            << MsgAnswer::Cancel << false << false << false << kOld;
        // "<missing>" is expected because a folder stands under the file's name by then, and Read
        // cannot open it.
        QTest::newRow("Yes with a failing save stops the close")
            << MsgAnswer::Yes << false << true << false << QByteArray("<missing>");
        // The old file keeps its bytes, and the changed ones go to B.BIN through the file dialog.
        QTest::newRow("Yes on a read-only document saves under a new name")
            << MsgAnswer::Yes << true << false << true << kOld;
    }
    void saveModifiedAsksBeforeClosing() {
        QFETCH(MsgAnswer, answer);
        QFETCH(bool, readOnly);
        QFETCH(bool, breakTarget);
        QFETCH(bool, result);
        QFETCH(QByteArray, fileAfter);
        m_general.backup = 0;
        CBytaraDoc doc(m_general);
        QVERIFY(doc.OnOpenDocument(Write("A.BIN")));
        // An unchanged document may close at once: true, and no question.
        QVERIFY(doc.SaveModified());  // nothing to ask yet
        QVERIFY(m_desk->questions.empty());
        doc.SetReadOnly(readOnly);
        Change(doc);
        if (breakTarget) {
            QVERIFY(QFile::remove(PathOf("A.BIN")));
            QVERIFY(QDir(m_dir->path()).mkdir("A.BIN"));
        }
        m_desk->messageAnswers.push_back(answer);
        if (readOnly) m_desk->saveAnswers.push_back(PathOf("B.BIN"));

        QCOMPARE(doc.SaveModified(), result);

        // Looks at the first question, as a failing save or the file dialog adds another one after
        // it.
        QCOMPARE(m_desk->questions.front().text, QString("Save changes to A.BIN?"));
        QCOMPARE(m_desk->questions.front().buttons, MsgButtons::YesNoCancel);
        QCOMPARE(Read(PathOf("A.BIN")), fileAfter);
        QCOMPARE(Read(PathOf("B.BIN")), readOnly ? Changed() : QByteArray("<missing>"));
        // Only a save that worked clears the flag. After No the result is true as well, so the
        // document may close, but its change is still unsaved.
        QCOMPARE(doc.IsModified(), !(answer == MsgAnswer::Yes && result));
        QCOMPARE(m_desk->unanswered, 0);
    }

    void everyViewHearsAHintUntilItGoes() {
        CBytaraDoc doc(m_general);
        QVERIFY(doc.OnNewDocument());
        CSettingsStore settings;
        // On the heap so that it can be deleted while the document lives on. The second view is a
        // local made after the document, so it is destroyed before it.
        auto* first = new CountingView(&doc, settings);
        CountingView second(&doc, settings);

        doc.UpdateAllViews(HINT_DISPLAY_OPTIONS);
        QCOMPARE(first->updates, 1);
        QCOMPARE(first->lastHint, int(HINT_DISPLAY_OPTIONS));
        QCOMPARE(second.updates, 1);

        // The view must leave the document's list as it is destroyed; otherwise the next update
        // would call into freed memory.
        delete first;
        doc.UpdateAllViews(HINT_REPAINT);
        QCOMPARE(second.updates, 2);
        QCOMPARE(second.lastHint, int(HINT_REPAINT));
    }
};

// Supplies main and runs the private slots as tests. The moc output is included after it because
// the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(BytaraDocTest)
#include "bytara_doc_test.moc"

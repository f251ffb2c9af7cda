#include <sys/stat.h>

#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>

#include "core/general_settings.h"
#include "corvane/document/bytara_doc.h"
#include "corvane/document/document_job.h"
#include "support/gated_posix.h"
#include "support/other_program.h"
#include "support/private_settings.h"
#include "support/scripted_desktop.h"
#include "support/sparse_test_file.h"
#include "support/test_folder.h"
#include "ui/native_path.h"

using namespace corvane;

namespace {

// Larger than any document held in memory.
constexpr std::int64_t kSize = 3 * kGiB;

// A 3 GiB sparse file opened mapped, with the scripted desktop.
struct MappedDocument {
    MappedDocument()
        : file(QStringLiteral("big-change"), kSize, BigFileIslands(kSize)),
          doc(std::make_unique<CBytaraDoc>(general)) {
        general.backup = 1;
    }
    // Empty when the document is open and mapped, else why not.
    QString Open() {
        if (!file.WhyNot().isEmpty()) return file.WhyNot();
        if (!doc->OnOpenDocument(file.Path())) return QStringLiteral("the file did not open");
        return doc->IsMapped() ? QString() : QStringLiteral("the file was not mapped");
    }
    // Another program adds these bytes to the end of the file.
    std::unique_ptr<OtherProgram> Append(const QString& bytes) {
        return std::make_unique<OtherProgram>(QStringLiteral("printf %1 >> \"$FILE\"").arg(bytes),
                                              file.Path());
    }
    // How often the person was asked about a change.
    qsizetype AskedAboutTheChange() const {
        return desk.QuestionTexts()
            .filter("has been changed by another program while it was open here")
            .size();
    }
    QString Name() const { return QFileInfo(file.Path()).fileName(); }
    QString Saved(const QString& name) const { return folder.filePath(name); }

    PrivateSettings config;
    ScriptedDesktop desk;
    TestFolder folder;
    GeneralSettings general;
    SparseTestFile file;
    std::unique_ptr<CBytaraDoc> doc;
};

// Work that reads on until it is cancelled.
void UntilCancelled(CDocumentJob::Context& context) {
    for (std::int64_t i = 0; context.Progress(i % 1000, 1000); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

qint64 AllocatedBytes(const QString& path) {
    struct stat st;
    return ::stat(NativeFromPath(path).c_str(), &st) == 0 ? qint64{st.st_blocks} * 512 : -1;
}

// Whether the files hold the same bytes, as cmp says.
bool SameBytes(const QString& a, const QString& b) {
    return QProcess::execute(QStringLiteral("cmp"), {QStringLiteral("-s"), a, b}) == 0;
}

}  // namespace

class MappedFileChangeTest : public QObject {
    Q_OBJECT
  private slots:
    // Another program's write stops the work over the mapping before it
    // goes on, and the person is asked; No keeps a read-only view, whose
    // Save is refused and whose Save As warns first.
    void aChangeStopsTheWorkAndNoKeepsAReadOnlyView() {
        MappedDocument m;
        if (const QString why = m.Open(); !why.isEmpty()) QSKIP(qPrintable(why));
        QCOMPARE(m.doc->Overwrite(1, 'E'), EditResult::Done);
        CDocumentJob job;
        QSignalSpy finished(&job, &CDocumentJob::finished);
        QVERIFY(job.Start({m.doc.get()}, UntilCancelled));
        m.desk.messageAnswers = {MsgAnswer::No};

        const auto writer = m.Append(QStringLiteral("more"));
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toBool(), true);
        QTRY_COMPARE(m.AskedAboutTheChange(), 1);
        QTRY_VERIFY(writer->EndedWell());
        QVERIFY(m.doc->MappedFileChanged());
        QVERIFY(m.doc->IsReadOnly());
        QCOMPARE(m.doc->GetTitle(), m.Name() + " [Read-Only]");
        // The document still shows its own bytes and keeps its change.
        QCOMPARE(m.doc->GetSize(), kSize);
        QCOMPARE(m.doc->ByteAt(1), std::uint8_t{'E'});
        QVERIFY(m.doc->IsModified());

        m.desk.Reset();
        QVERIFY(!m.doc->DoFileSave());
        QVERIFY(m.desk.questions.empty());

        // Save As warns; No stops before a name is asked for.
        m.desk.messageAnswers = {MsgAnswer::No};
        QVERIFY(!m.doc->DoFileSaveAs());
        QCOMPARE(m.desk.questions.size(), std::size_t{1});
        QVERIFY(m.desk.questions[0].text.contains("what is saved may mix"));
        m.desk.Reset();
        m.desk.messageAnswers = {MsgAnswer::Yes};
        m.desk.saveAnswers = {m.Saved("kept.bin")};
        QVERIFY(m.doc->DoFileSaveAs());
        QCOMPARE(QFileInfo(m.Saved("kept.bin")).size(), kSize);
        QCOMPARE(m.desk.unanswered, 0);
    }

    // Yes reads the file again as it is now, the changes made here lost,
    // and watches it anew: a second change asks again.
    void yesReloadsTheFileAsItIsNowAndWatchesItAgain() {
        MappedDocument m;
        if (const QString why = m.Open(); !why.isEmpty()) QSKIP(qPrintable(why));
        QCOMPARE(m.doc->Overwrite(1, 'E'), EditResult::Done);
        // The other program opens the file, and writes only once the
        // reload has read it: its bytes are a change of the file read
        // again, and are read once more.
        m.desk.messageAnswers = {MsgAnswer::Yes, MsgAnswer::Yes};
        {
            OtherProgram writer(QStringLiteral("exec 3>>\"$FILE\"; sleep 0.5; printf more >&3"),
                                m.file.Path());
            QTRY_VERIFY(m.AskedAboutTheChange() >= 1);
            QTRY_VERIFY(writer.EndedWell());
        }
        QTRY_COMPARE(m.doc->GetSize(), kSize + 4);
        QVERIFY(!m.doc->MappedFileChanged());
        QVERIFY(!m.doc->IsModified());
        QVERIFY(!m.doc->IsReadOnly());
        QCOMPARE(m.doc->GetTitle(), m.Name());
        QCOMPARE(m.doc->ByteAt(1), std::uint8_t{'e'});
        QCOMPARE(m.doc->ByteAt(kSize), std::uint8_t{'m'});

        m.desk.Reset();
        m.desk.messageAnswers = {MsgAnswer::No};
        const auto writer = m.Append(QStringLiteral("again"));
        QTRY_COMPARE(m.AskedAboutTheChange(), 1);
        QVERIFY(m.doc->IsReadOnly());
    }

    // A file cut short under the document reads zeros where its bytes went,
    // and a Save As that would copy them fails with the reason, never a crash.
    void aFileCutShortReadsZerosAndCannotBeSavedFrom() {
        MappedDocument m;
        if (const QString why = m.Open(); !why.isEmpty()) QSKIP(qPrintable(why));
        m.desk.messageAnswers = {MsgAnswer::No};
        QSignalSpy hinted(m.doc.get(), &CBytaraDoc::viewsHinted);
        {
            // truncate(1) opens the file without waiting, and a lease makes it fail:
            // the system call waits.
            OtherProgram cutter(
                QStringLiteral(
                    "python3 -c 'import os; os.truncate(os.environ[\"FILE\"], 1 << 30)'"),
                m.file.Path());
            QTRY_COMPARE(m.AskedAboutTheChange(), 1);
            QTRY_VERIFY(cutter.EndedWell());
        }
        QVERIFY(m.doc->IsReadOnly());
        // The windows show what the file holds now.
        QCOMPARE(hinted.count(), 1);
        QCOMPARE(m.doc->GetSize(), kSize);
        QCOMPARE(m.doc->ByteAt(0), std::uint8_t{'h'});
        QCOMPARE(m.doc->ByteAt(2 * kGiB), std::uint8_t{0});

        m.desk.Reset();
        m.desk.messageAnswers = {MsgAnswer::Yes, MsgAnswer::Ok};
        m.desk.saveAnswers = {m.Saved("cut.bin")};
        QVERIFY(!m.doc->DoFileSaveAs());
        QCOMPARE(m.desk.QuestionTexts().size(), 2);
        QVERIFY(m.desk.QuestionTexts()[1].startsWith("Cannot save \"" + m.Saved("cut.bin") + "\""));
        QVERIFY(!QFileInfo::exists(m.Saved("cut.bin")));
    }

    // Save of a mapped document asks for a new name, without the backup
    // question, and streams it there with its holes kept as holes.
    void saveAsksForANewNameAndKeepsTheHoles() {
        MappedDocument m;
        if (const QString why = m.Open(); !why.isEmpty()) QSKIP(qPrintable(why));
        QCOMPARE(m.doc->Overwrite(kSize - 1, 'L'), EditResult::Done);
        const std::uint8_t typed[] = {'!', '!'};
        QCOMPARE(m.doc->Insert(kGiB, typed), EditResult::Done);
        SparseTestFile expected(QStringLiteral("big-expected"), kSize + 2,
                                {{0, QByteArray("head of the file")},
                                 {kGiB, QByteArray("!!")},
                                 {2 * kGiB - 6, QByteArray("across 2 GiB....")},
                                 {kSize - 2, QByteArray("taiL")}});
        QVERIFY(expected.WhyNot().isEmpty());
        m.desk.saveAnswers = {m.Saved("saved.bin")};

        QVERIFY(m.doc->DoFileSave());
        QCOMPARE(m.desk.questions.size(), std::size_t{1});
        QCOMPARE(m.desk.questions[0].kind, ScriptedDesktop::Question::SaveFile);
        QVERIFY(SameBytes(m.Saved("saved.bin"), expected.Path()));
        QVERIFY(AllocatedBytes(m.Saved("saved.bin")) < (std::int64_t{1} << 20));
        QCOMPARE(m.doc->GetTitle(), QString("saved.bin"));
        QVERIFY(!m.doc->IsModified());
        // The mapped file is as it was.
        QCOMPARE(QFileInfo(m.file.Path()).size(), kSize);
    }

    // A change while Save As copies the mapping stops it: nothing is saved,
    // the person is told, then asked.
    void aChangeDuringSaveAsStopsIt() {
        MappedDocument m;
        if (const QString why = m.Open(); !why.isEmpty()) QSKIP(qPrintable(why));
        const std::uint8_t typed[] = {'!'};
        QCOMPARE(m.doc->Insert(kGiB, typed), EditResult::Done);
        // The typed byte is the one piece written from memory.
        GatedPosix gate([](GatedPosix::Kind kind, const std::string&, off_t offset) {
            return kind == GatedPosix::Kind::Write && offset == kGiB;
        });
        m.desk.saveAnswers = {m.Saved("stopped.bin")};
        m.desk.messageAnswers = {MsgAnswer::Ok, MsgAnswer::No};
        // The save's modal window runs the steps: once the write is held,
        // another program changes the file; once it is done, the write goes on.
        std::unique_ptr<OtherProgram> writer;
        QTimer steps;
        steps.setInterval(10);
        connect(&steps, &QTimer::timeout, [&] {
            if (!writer && gate.WasHeld()) {
                writer = m.Append(QStringLiteral("more"));
            } else if (writer && writer->EndedWell()) {
                gate.Release();
                steps.stop();
            }
        });
        steps.start();
        std::optional<bool> saved;
        QTimer::singleShot(0, [&] { saved = m.doc->DoFileSaveAs(); });
        QTRY_VERIFY_WITH_TIMEOUT(saved.has_value(), 30000);
        QVERIFY(!*saved);
        QVERIFY(!QFileInfo::exists(m.Saved("stopped.bin")));
        QTRY_COMPARE(m.AskedAboutTheChange(), 1);
        const QStringList texts = m.desk.QuestionTexts();
        QVERIFY(texts[0].contains("while it was being saved. Nothing was saved."));
        QVERIFY(m.doc->IsReadOnly());
        QVERIFY(m.doc->IsModified());
    }
};

QTEST_MAIN(MappedFileChangeTest)
#include "mapped_file_change_test.moc"

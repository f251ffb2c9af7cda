#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <vector>

#include "corvane/commands/document_job_command.h"

namespace corvane {

class CCommandBoard;

// Tools > Checksums: CRC-32, Adler-32, MD5, SHA-1, SHA-256, SHA-512,
// SHA3-256 and xxHash64 of the active window's selection, or of its whole
// document without one, computed in one walk on a worker thread (progress
// and Cancel after a moment, the document's edits held meanwhile), then
// shown each with a Copy button. Enabled while there is a document window
// and no sum runs.
class CChecksumCommands : public CDocumentJobCommand {
    Q_OBJECT
  public:
    explicit CChecksumCommands(CCommandBoard& board);

    void OnChecksums();

  private:
    void Finished(bool cancelled) override;

    // What the running sum covers, and its results once it has ended.
    QString m_what;
    struct Results;
    std::shared_ptr<Results> m_pending;
};

}  // namespace corvane

// CBytaraDoc: another program's change of the file that a document's bytes
// are mapped from.

#include <QMetaObject>
#include <QWidget>

#include "core/mapped_source.h"
#include "core/string_table.h"
#include "corvane/dialogs/show_message.h"
#include "corvane/document/bytara_doc.h"
#include "corvane/document/mapped_file_watch.h"
#include "ui/desktop.h"
#include "ui/native_path.h"

namespace corvane {
namespace {

QString Caption() { return LoadText(IDS_PROGRAM_CAPTION, kUnknownErrorCaption); }

QString Quoted(const std::string& path) {
    return QLatin1Char('"') + PathForDisplay(PathFromNative(path)) + QLatin1Char('"');
}

}  // namespace

const CMappedSource* CBytaraDoc::MappedSource() const {
    const CByteSource* file = m_edits.Table().FileSource();
    return file && file->Kind() == SourceKind::MappedFile ? static_cast<const CMappedSource*>(file)
                                                          : nullptr;
}

void CBytaraDoc::WatchMappedFile() {
    m_watch.reset();
    m_mappedChanged = false;
    const CMappedSource* mapped = MappedSource();
    if (!mapped || !m_origin) return;
    m_watch =
        std::make_unique<CMappedFileWatch>(m_origin->path, mapped->File().Fd(), m_origin->stamp);
    connect(m_watch.get(), &CMappedFileWatch::changed, this, &CBytaraDoc::OnMappedFileChanged);
}

void CBytaraDoc::OnMappedFileChanged() {
    m_mappedChanged = true;
    emit fileChanging();
    // The other program goes on once this returns; the person is asked
    // afterwards.
    QMetaObject::invokeMethod(
        this, [this] { AskAboutMappedChange(); }, Qt::QueuedConnection);
}

void CBytaraDoc::AskAboutMappedChange() {
    // A save under way has been stopped; it ends first.
    if (m_saving) {
        m_askAfterSave = true;
        return;
    }
    const QString text =
        tr("%1 has been changed by another program while it was open here, and the bytes shown "
           "may no longer be those of the file.\n\nReload it? The changes made here are lost. "
           "No keeps a read-only view of it, which can be saved under another name.")
            .arg(Quoted(m_origin ? m_origin->path : m_path));
    if (desktop().Message(Owner(), Caption(), text, MsgButtons::YesNo, MsgIcon::Warning) ==
            MsgAnswer::Yes &&
        ReloadFile())
        return;
    SetReadOnly(true);
    // The rows show what the file holds now (zeros where it was cut short).
    UpdateAllViews(HINT_REPAINT);
}

bool CBytaraDoc::SaveAsAfterChangeConfirmed() const {
    const QString text =
        tr("%1 has been changed by another program since it was opened: what is saved may mix "
           "the bytes it holds now with those shown before.\n\nSave it under another name anyway?")
            .arg(Quoted(m_origin ? m_origin->path : m_path));
    return desktop().Message(Owner(), Caption(), text, MsgButtons::YesNo, MsgIcon::Warning) ==
           MsgAnswer::Yes;
}

}  // namespace corvane

#include "corvane/commands/desktop_clipboard.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUuid>
#include <new>

#include "core/hex_format.h"

namespace corvane {
namespace {

// The format that marks a copy of this editor, holding the run's token.
const QString kOwnCopyFormat = QStringLiteral("application/x-corvane-copy");

// Tells this run's copies apart from those of other programs and of other
// runs of the editor.
const QByteArray& RunToken() {
    static const QByteArray token = QUuid::createUuid().toByteArray();
    return token;
}

bool IsOwnCopy(const QMimeData& data) {
    return data.hasFormat(kOwnCopyFormat) && data.data(kOwnCopyFormat) == RunToken();
}

// What HasOtherProgramsText last found, and whether it still holds.
struct Finding {
    bool known = false;
    bool otherText = false;
};

Finding& LastFinding() {
    static Finding finding;
    static const bool watching = [] {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (!clipboard) return false;
        QObject::connect(clipboard, &QClipboard::dataChanged, clipboard,
                         [] { LastFinding().known = false; });
        // Where the desktop does not tell of changes, coming back from the
        // program that copied is the moment to look again.
        QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, clipboard,
                         [](Qt::ApplicationState state) {
                             if (state == Qt::ApplicationActive) LastFinding().known = false;
                         });
        return true;
    }();
    if (!watching) finding.known = false;
    return finding;
}

}  // namespace

void PutOnDesktopClipboard(std::span<const std::uint8_t> bytes, CopyText kind) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return;
    if (static_cast<std::int64_t>(bytes.size()) > kDesktopClipboardMax) {
        clipboard->clear();
        return;
    }
    QString text;
    try {
        if (kind == CopyText::HexPairs)
            text = QString::fromLatin1(HexPairsText(bytes));
        else
            text = QString::fromLatin1(reinterpret_cast<const char*>(bytes.data()),
                                       static_cast<qsizetype>(bytes.size()));
    } catch (const std::bad_alloc&) {
        // The text did not fit in memory; the editor's own copy stands.
        clipboard->clear();
        return;
    }
    auto* data = new QMimeData;
    data->setText(text);
    data->setData(kOwnCopyFormat, RunToken());
    clipboard->setMimeData(data);
}

void ClearDesktopClipboard() {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->clear();
}

bool HasOtherProgramsText() {
    Finding& finding = LastFinding();
    if (!finding.known) {
        const QClipboard* clipboard = QGuiApplication::clipboard();
        const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
        finding.otherText = data && data->hasText() && !IsOwnCopy(*data);
        finding.known = true;
    }
    return finding.otherText;
}

std::optional<QString> OtherProgramsText() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data || !data->hasText() || IsOwnCopy(*data)) return std::nullopt;
    QString text = data->text();
    if (text.isEmpty()) return std::nullopt;
    return text;
}

}  // namespace corvane

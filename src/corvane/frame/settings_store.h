#pragma once

#include <QObject>

#include "core/editor_settings.h"

namespace corvane {

// The editor's settings for one run: read from the settings file at
// start-up and written back at exit. Whoever only reads them is handed a
// const reference; a change goes through a setter, which tells every
// listener.
class CSettingsStore : public QObject {
    Q_OBJECT
  public:
    explicit CSettingsStore(QObject* parent = nullptr) : QObject(parent) {}

    const EditorSettings& Settings() const { return m_settings; }
    const DisplaySettings& Display() const { return m_settings.display; }
    const GeneralSettings& General() const { return m_settings.general; }
    const FindSettings& Find() const { return m_settings.find; }

    // Each replaces one part; displayChanged and generalChanged follow.
    void SetDisplay(const DisplaySettings& display);
    void SetGeneral(const GeneralSettings& general);
    void SetFind(const FindSettings& find) { m_settings.find = find; }
    // Nobody repaints for the panels: whoever shows them set them.
    const PanelSettings& Panels() const { return m_settings.panels; }
    void SetPanels(const PanelSettings& panels) { m_settings.panels = panels; }

    // One part changed in place: change(part) edits a copy, which the
    // matching setter then stores.
    template <class Change>
    void ChangeDisplay(Change&& change) {
        DisplaySettings display = Display();
        change(display);
        SetDisplay(display);
    }
    template <class Change>
    void ChangeGeneral(Change&& change) {
        GeneralSettings general = General();
        change(general);
        SetGeneral(general);
    }
    template <class Change>
    void ChangeFind(Change&& change) {
        FindSettings find = Find();
        change(find);
        SetFind(find);
    }

    // From the settings file, and back to it (false when it could not be
    // written).
    void Load();
    bool Save() const { return SaveEditorSettings(m_settings); }

  signals:
    // Every view shows its rows again in the new font, groups and colours.
    void displayChanged();
    // before: the general settings until now.
    void generalChanged(const GeneralSettings& before);

  private:
    EditorSettings m_settings;
};

}  // namespace corvane

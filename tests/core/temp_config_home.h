#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "temp_folder.h"

namespace corvane::test {

// Points XDG_CONFIG_HOME at a fresh empty folder for the length of one test,
// so that every test starts without a settings file.
class TempConfigHome : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) m_saved = old;
        m_folder = std::make_unique<TempFolder>();
        ::setenv("XDG_CONFIG_HOME", home().c_str(), 1);
    }

    void TearDown() override {
        if (m_saved) {
            ::setenv("XDG_CONFIG_HOME", m_saved->c_str(), 1);
        } else {
            ::unsetenv("XDG_CONFIG_HOME");
        }
        m_folder.reset();
    }

    const std::filesystem::path& home() const { return m_folder->dir(); }
    const TempFolder& folder() const { return *m_folder; }
    std::filesystem::path ini() const { return home() / "corvane.ini"; }

    void WriteIni(const std::string& bytes) const { WriteFile(ini().string(), bytes); }
    // The settings file's bytes; nothing when there is none.
    std::string ReadIni() const {
        return std::filesystem::exists(ini()) ? ReadFile(ini().string()) : std::string();
    }

  private:
    std::unique_ptr<TempFolder> m_folder;
    std::optional<std::string> m_saved;
};

}  // namespace corvane::test

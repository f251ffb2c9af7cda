#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace corvane::test {

// Points XDG_CONFIG_HOME at a fresh empty folder for the length of one test,
// so that every test starts without a settings file.
class TempConfigHome : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) saved_ = old;
        std::string tmpl =
            (std::filesystem::temp_directory_path() / "corvane-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        home_ = tmpl;
        ::setenv("XDG_CONFIG_HOME", home_.c_str(), 1);
    }

    void TearDown() override {
        if (saved_) {
            ::setenv("XDG_CONFIG_HOME", saved_->c_str(), 1);
        } else {
            ::unsetenv("XDG_CONFIG_HOME");
        }
        std::error_code ec;
        std::filesystem::remove_all(home_, ec);
    }

    const std::filesystem::path& home() const { return home_; }
    std::filesystem::path ini() const { return home_ / "corvane.ini"; }

    void WriteIni(const std::string& bytes) const {
        std::ofstream(ini(), std::ios::binary) << bytes;
    }

    std::string ReadIni() const {
        std::ifstream in(ini(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

  private:
    std::filesystem::path home_;
    std::optional<std::string> saved_;
};

}  // namespace corvane::test

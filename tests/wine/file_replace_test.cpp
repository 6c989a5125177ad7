// The settings file is replaced whole: a temporary file in the same folder,
// flushed, then moved over the old one, retried while a reader holds it.
// Reading it tells a file that is not there from one that could not be
// read.
#include "catalog/stored/file_replace.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "catalog/common/unique_handle_win.h"
#include "catalog/packages/package.h"

namespace {

class FileReplaceTest : public ::testing::Test {
 protected:
  FileReplaceTest() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    folder_ = std::wstring(temp) + L"tessaro-replace-" + std::to_wstring(GetCurrentProcessId()) + L"\\";
    CreateDirectoryW(folder_.c_str(), nullptr);
    path_ = folder_ + L"buttonSetting.json";
  }
  ~FileReplaceTest() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  bool Replace(std::string_view contents) const {
    return tessaro::ReplaceFileContents(std::u16string(path_.begin(), path_.end()), contents) ==
           tessaro::WriteResult::kWritten;
  }
  std::string Read() const {
    tessaro::UniqueHandle file(
        CreateFileW(path_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file) return "<none>";
    char buffer[256];
    DWORD count = 0;
    ReadFile(file.get(), buffer, sizeof buffer, &count, nullptr);
    return std::string(buffer, count);
  }
  int FilesInFolder() const {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) count += entry.is_regular_file() ? 1 : 0;
    return count;
  }
  // Holds the settings file open the way a reader that does not share
  // deletion does.
  tessaro::UniqueHandle HoldOpen() const {
    return tessaro::UniqueHandle(
        CreateFileW(path_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  }

  std::wstring folder_;
  std::wstring path_;
};

TEST_F(FileReplaceTest, CreatesAndReplacesLeavingOnlyTheFile) {
  ASSERT_TRUE(Replace("first"));
  EXPECT_EQ(Read(), "first");
  ASSERT_TRUE(Replace("second, longer"));
  EXPECT_EQ(Read(), "second, longer");
  EXPECT_EQ(FilesInFolder(), 1);
}

TEST_F(FileReplaceTest, AFileHeldOpenIsReplacedOnceItIsClosed) {
  ASSERT_TRUE(Replace("old"));
  tessaro::UniqueHandle reader = HoldOpen();
  ASSERT_TRUE(reader);
  std::thread closer([&] {
    Sleep(50);
    reader.reset();
  });
  const bool replaced = Replace("new");
  closer.join();
  EXPECT_TRUE(replaced);
  EXPECT_EQ(Read(), "new");
  EXPECT_EQ(FilesInFolder(), 1);
}

TEST_F(FileReplaceTest, AFileHeldOpenTooLongStaysAsItWas) {
  ASSERT_TRUE(Replace("old"));
  const tessaro::UniqueHandle reader = HoldOpen();
  ASSERT_TRUE(reader);
  EXPECT_EQ(tessaro::ReplaceFileContents(std::u16string(path_.begin(), path_.end()), "new"),
            tessaro::WriteResult::kFailed);
  EXPECT_EQ(Read(), "old");
  EXPECT_EQ(FilesInFolder(), 1);
}

TEST_F(FileReplaceTest, AReadOnlyFileStaysAsItWas) {
  ASSERT_TRUE(Replace("first"));
  ASSERT_TRUE(SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_TRUE(tessaro::MarkedReadOnly(std::u16string(path_.begin(), path_.end())));
  EXPECT_EQ(tessaro::ReplaceFileContents(std::u16string(path_.begin(), path_.end()), "second"),
            tessaro::WriteResult::kReadOnly);
  EXPECT_EQ(Read(), "first");
  EXPECT_EQ(FilesInFolder(), 1);
  SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(FileReplaceTest, AMissingFolderFails) {
  path_ = folder_ + L"missing\\buttonSetting.json";
  EXPECT_FALSE(Replace("x"));
}

tessaro::FileRead ReadOf(const std::wstring& path) {
  std::vector<uint8_t> bytes;
  return tessaro::ReadFileTelling(std::u16string(path.begin(), path.end()), bytes);
}

// "Does not exist" only when the system says so; a file held without
// sharing (a backup or sync tool) is there, and never taken as absent.
TEST_F(FileReplaceTest, ReadingTellsMissingFromUnreadable) {
  EXPECT_EQ(ReadOf(path_), tessaro::FileRead::kMissing);
  // The settings folder itself missing in a folder that is there.
  EXPECT_EQ(ReadOf(folder_ + L"Vornel\\buttonSetting.json"), tessaro::FileRead::kMissing);
  // A folder above it that is not there either: a drive or share that does
  // not answer looks the same.
  EXPECT_EQ(ReadOf(folder_ + L"gone\\Vornel\\buttonSetting.json"), tessaro::FileRead::kUnreadable);
  ASSERT_TRUE(Replace("kept"));
  EXPECT_EQ(ReadOf(path_), tessaro::FileRead::kRead);
  {
    const tessaro::UniqueHandle held(CreateFileW(path_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held);
    EXPECT_EQ(ReadOf(path_), tessaro::FileRead::kUnreadable);
  }
  EXPECT_EQ(ReadOf(path_), tessaro::FileRead::kRead);
}

}  // namespace

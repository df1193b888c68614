// A mapped file gives the file's bytes where they stay put, and nothing for a file it cannot read.

#include "engine/sdl/mapped_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::sdl::MappedFile;

TEST(MappedFile, GivesTheBytesAndKeepsThemWhereTheyAreWhenMoved) {
    // The process id keeps test processes running at the same time out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("tavrelle-mapped-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The length is given because a plain literal would end at the embedded zero: 4 + 1 + 4 + 1 =
    // 10 bytes.
    const std::string bytes("font\0data\xff", 10);
    // The temporary stream closes at the end of the statement, so the bytes are written before the
    // file is mapped.
    std::ofstream(dir / "face.ttf", std::ios::binary) << bytes;
    std::ofstream(dir / "empty.ttf", std::ios::binary).flush();

    MappedFile file((dir / "face.ttf").string());
    ASSERT_EQ(file.size(), bytes.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.data()), file.size()), bytes);
    const uint8_t* at = file.data();
    std::vector<MappedFile> faces;
    faces.push_back(std::move(file));
    faces.emplace_back();  // grows the vector: the first one moves again
    EXPECT_EQ(faces[0].data(), at) << "a font opened on the bytes keeps reading them";
    EXPECT_TRUE(file.empty());
    faces[0].LetPagesGo();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(faces[0].data()), faces[0].size()), bytes)
        << "pages let go are read back";

    // A path that does not exist, a file of zero length and a directory must all end the same way:
    // empty, with a null pointer.
    for (const fs::path& bad : {dir / "missing.ttf", dir / "empty.ttf", dir}) {
        const MappedFile none(bad.string());
        EXPECT_TRUE(none.empty()) << bad;
        EXPECT_EQ(none.data(), nullptr) << bad;
    }
    // The mapping in faces is still held here; POSIX allows a mapped file to be unlinked.
    fs::remove_all(dir);
}

}  // namespace

/*
 * Checks that pictures survive a round trip through PNG and JPEG, that failed reads and writes
 * return an empty or false result instead of throwing, and that Decode turns down other formats,
 * oversized pictures and damaged data with a message saying why. The file tests share a fixture
 * that gives each its own temporary folder and captures the log. The decode tests need no files:
 * their bad input is built byte by byte in memory. A last test fixes how image rows relate to
 * screen rows.
 */
#include "Engine/Render/ImageFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Log.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

class ImageFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The seed and the test's name are part of the path, so different tests of a run do not
        // share a folder.
        dir = fs::temp_directory_path() /
              ("shelfpack-image-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that ended early may have left the same folder behind, and its old files could
        // make a check pass or fail wrongly.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Red follows x, green follows y and alpha falls with x, so swapped rows, columns or channels
    // change the bytes. At the 5x3 used here the values peak at 160 and 100; from a width of 8 or
    // a height of 7 they would wrap around.
    static Image Pattern(int w, int h) {
        Image image(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.SetPixel(x, y,
                               {static_cast<uint8_t>(x * 40), static_cast<uint8_t>(y * 50), 200,
                                static_cast<uint8_t>(255 - x * 10)});
        return image;
    }

    fs::path dir;
    LogCapture log;
};

TEST_F(ImageFileTest, PngKeepsEveryPixelAndRowOrder) {
    Image image = Pattern(5, 3);
    // Neither folder exists yet, so WritePng has to create the missing parents.
    std::string path = (dir / "deep" / "folder" / "thumb.png").string();
    ASSERT_TRUE(ImageFile::WritePng(image, path));
    auto back = ImageFile::Load(path);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Width(), 5);
    EXPECT_EQ(back->Height(), 3);
    EXPECT_EQ(back->Bytes(), image.Bytes());
    // No partly written file under the .writing suffix may stay beside the finished one.
    EXPECT_FALSE(fs::exists(path + ".writing"));
}

TEST_F(ImageFileTest, WritingReplacesAnOlderFile) {
    std::string path = (dir / "7.jpg").string();
    {
        std::ofstream old(path);
        // The old content is not a picture, so the load below could not succeed if any of it were
        // still in place. The block closes the stream before the new file is written.
        old << "an older capture";
    }
    Image image(16, 8, Rgba8{250, 10, 10, 255});
    ASSERT_TRUE(ImageFile::WriteJpeg(image, path, 95));
    auto back = ImageFile::Load(path);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Width(), 16);
    Rgba8 p = back->Pixel(8, 4);
    // JPEG loses precision, hence the tolerance of 6. It stores no alpha, so the loaded picture
    // must be fully opaque.
    EXPECT_NEAR(p.r, 250, 6);
    EXPECT_NEAR(p.g, 10, 6);
    EXPECT_EQ(p.a, 255);
}

TEST_F(ImageFileTest, BadInputIsLoggedNotThrown) {
    EXPECT_FALSE(ImageFile::Load((dir / "missing.png").string()).has_value());
    EXPECT_TRUE(log.Contains("missing.png"));

    std::string junk = (dir / "junk.png").string();
    {
        std::ofstream out(junk);
        out << "not a picture";
    }
    EXPECT_FALSE(ImageFile::Load(junk).has_value());
    // One error for the missing file and one for the junk. The count is taken before the failing
    // writes below.
    EXPECT_EQ(log.Lines(LogLevel::Error).size(), 2u);

    EXPECT_FALSE(ImageFile::WritePng(Image(), (dir / "empty.png").string()));
    EXPECT_FALSE(fs::exists(dir / "empty.png"));
    // A folder where the file should go cannot be replaced.
    fs::create_directories(dir / "taken.png");
    EXPECT_FALSE(ImageFile::WritePng(Image(2, 2), (dir / "taken.png").string()));
}

// The first bytes of a PNG whose header declares a picture of w x h; no pixel data follows.
std::vector<uint8_t> PngHeader(uint32_t w, uint32_t h) {
    // The eight signature bytes, then the length and name of the header chunk: 13 bytes, made of
    // two 4-byte sizes and five single bytes.
    std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // PNG numbers have their high byte first: 8812 becomes 00 00 22 6C.
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<uint8_t>(v >> shift));
    for (uint8_t v : {8, 6, 0, 0, 0, 0, 0, 0, 0}) b.push_back(v);  // depth, RGBA, methods, and the chunk's CRC
    return b;
}

// A small PNG whose first data chunk claims to be 2 GB long.
std::vector<uint8_t> ClaimingChunk() {
    std::vector<uint8_t> b = ImageFile::EncodePng(Image(2, 2));
    // 33 is the signature of 8 plus the header chunk's length 4, name 4, data 13 and CRC 4.
    b.resize(33);  // signature and header chunk
    // The length reads 0x7FFFFFF0, just under 2 GB, while only three bytes follow the chunk's
    // name.
    for (int v : {0x7F, 0xFF, 0xFF, 0xF0, 0x49, 0x44, 0x41, 0x54, 1, 2, 3})
        b.push_back(static_cast<uint8_t>(v));  // IDAT
    return b;
}

// A JPEG whose one Huffman table counts 272 codes (17 of each length) where at most 256 fit.
std::vector<uint8_t> OverfullHuffmanTable() {
    // The table's length 0x13 is 19: 2 for the length itself, 1 for the table's id and 16 for the
    // counts. The fill value 0x11 makes each count 17.
    const uint8_t head[] = {0xFF, 0xD8, 0xFF, 0xC4, 0x00, 0x13, 0x00};
    std::vector<uint8_t> b(std::size(head) + 16 + 2, 0x11);
    std::copy(std::begin(head), std::end(head), b.begin());
    b[b.size() - 2] = 0xFF;
    b[b.size() - 1] = 0xD9;
    return b;
}

// Only PNG and JPEG are read, recognised by their first bytes before the decoder sees them, and a picture larger
// than the limit is refused from its header alone, before a byte of pixels is made.
TEST(ImageFileDecode, OnlyPngAndJpegWithinTheSizeLimitAreDecoded) {
    auto bytes = [](std::string_view text) { return std::vector<uint8_t>(text.begin(), text.end()); };
    // A valid PNG that is one pixel over the limit, so only its size can be the reason for
    // refusal. Its first 12 bytes also serve as the cut PNG: the signature and a chunk length,
    // with no chunk.
    std::vector<uint8_t> tooWide = ImageFile::EncodePng(Image(ImageFile::MaxDimension + 1, 1));
    struct Case {
        const char* Name;
        std::vector<uint8_t> Bytes;
        std::string Problem;
    };
    const Case cases[] = {
        {"empty", {}, "not a PNG or JPEG file"},
        {"GIF", bytes("GIF89a\x01\x00\x01\x00\x80\x00\x00"), "not a PNG or JPEG file"},
        {"BMP", bytes("BM\x3a\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00"), "not a PNG or JPEG file"},
        {"PSD", bytes("8BPS\x00\x01"), "not a PNG or JPEG file"},
        {"TGA", {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 32, 0, 1, 2, 3, 4}, "not a PNG or JPEG file"},
        {"huge header", PngHeader(8812, 33168),
         "a picture of 8812x33168 is larger than the largest allowed, 4096x4096"},
        {"one too wide", tooWide, "a picture of 4097x1 is larger than the largest allowed, 4096x4096"},
        {"cut PNG", std::vector<uint8_t>(tooWide.begin(), tooWide.begin() + 12), "a damaged PNG file"},
        {"cut JPEG", {0xFF, 0xD8, 0xFF, 0xE0, 0x00}, "a damaged JPEG file"},
        {"data chunk claiming 2 GB", ClaimingChunk(), "a damaged PNG file (a chunk runs past the end of the file)"},
        {"Huffman table of 257 codes", OverfullHuffmanTable(),
         "a damaged JPEG file (a Huffman table with more than 256 codes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string problem;
        EXPECT_FALSE(ImageFile::Decode(c.Bytes, problem).has_value());
        // Searching only at position 0 tests for a prefix, so a message may go on with further
        // detail.
        EXPECT_EQ(problem.rfind(c.Problem, 0), 0u) << problem;
    }
    // Exactly the limit must pass, which pins the check to "larger than" and not "at least".
    const Image widest(ImageFile::MaxDimension, 1);
    EXPECT_EQ(ImageFile::Decode(ImageFile::EncodePng(widest))->Width(), ImageFile::MaxDimension);
    EXPECT_EQ(ImageFile::Decode(ImageFile::EncodeJpeg(Image(8, 4)))->Height(), 4);
}

TEST(Image, ScreenRowsRunFromTheBottom) {
    Image image(2, 3);
    image.SetPixel(0, 0, {1, 2, 3, 4});
    // In a picture of 3 rows, image row 0 is the top one and screen row 3 - 1 - 0 = 2.
    EXPECT_EQ(image.ScreenPixel(0, 2), (Rgba8{1, 2, 3, 4}));
    image.FlipVertically();
    EXPECT_EQ(image.Pixel(0, 2), (Rgba8{1, 2, 3, 4}));
    EXPECT_EQ(image.Pixel(-1, 0), Rgba8{});  // outside reads as nothing
    // Four pixels of four bytes need 16 bytes, so 3 cannot fill the picture.
    EXPECT_THROW(Image(2, 2, std::vector<uint8_t>(3)), std::invalid_argument);
}

}  // namespace

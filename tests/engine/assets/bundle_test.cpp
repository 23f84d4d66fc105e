#include <filesystem>

#include "engine/assets/asset_formats.h"
#include "engine/assets/bundles/asset_bundle.h"
#include "engine/assets/bundles/bundle_cache.h"
#include "engine/assets/bundles/bundle_manifest.h"
#include "engine/device/files.h"
#include "engine/reflect/module.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/image_files.h"

namespace Testing {
namespace {

struct Picture : Component {
  Ref<Sprite> sprite;
};

struct Palette : Asset {
  Ref<Texture> texture;
};

void DeclarePictures(Module& module) {
  module.Class<Picture, Component>("Picture").Field<&Picture::sprite>("sprite");
  module.Class<Palette, Asset>("Palette").Field<&Palette::texture>("texture");
}

using Contents = std::vector<std::pair<AssetRecord, std::string>>;

std::string Pack(std::string name, const Contents& contents,
                 Compression compression = Compression::Lz4) {
  std::string file;
  BundleWriter writer(name, compression, [&](std::string_view bytes) { file += bytes; });
  for (const auto& [record, bytes] : contents) writer.Add(record, bytes);
  writer.Finish();
  return file;
}

Ref<AssetBundle> Open(std::string file) { return Make<AssetBundle>(SharedBytes(std::move(file))); }

// Does not compress, so that a large one is read on a worker.
Ref<Texture> Noise(int width, int height) {
  const auto texture = Make<Texture>(width, height);
  std::uint32_t state = width;
  for (Color32& pixel : texture->EditPixels()) {
    pixel = std::bit_cast<Color32>(state = state * 1664525 + 1013904223);
  }
  return texture;
}

// A small picture whose header claims these sides.
std::string PngClaiming(std::uint32_t width, std::uint32_t height) {
  std::string png = Noise(9, 9)->EncodeToPNG();
  png.replace(16, 8, BigEndian(width, 4) + BigEndian(height, 4));
  return png.replace(29, 4, BigEndian(Crc32(png.substr(12, 17)), 4));
}

// The same for the frame header, which becomes one of the kind `frame`, with `before` in front.
std::string JpegClaiming(std::uint16_t width, std::uint16_t height, std::string_view before = "",
                         char frame = '\xC0') {
  std::string jpeg = Noise(16, 16)->EncodeToJPG();
  const std::size_t at = jpeg.find("\xFF\xC0");
  jpeg[at + 1] = frame;
  jpeg.replace(at + 5, 4, BigEndian(height, 2) + BigEndian(width, 2));
  return jpeg.insert(at, before);
}

// Segments, padding and stray bytes that the decoder passes on its way to the frame header. The
// application segment holds a frame header of its own, of sides `inner`.
std::string Detour(std::uint16_t inner) {
  using namespace std::string_literals;
  const std::string frame = "\xFF\xC0\0\x11\x08"s + BigEndian(inner, 2) + BigEndian(inner, 2);
  return "\xFF\xE1" + BigEndian(2 + frame.size(), 2) + frame + "\xFF\xFE\0\x04ok\x12\x34\xFF\xFF"s;
}

class BundleTest : public EngineTest {
 protected:
  BundleTest() { Modules::Load("pictures", &DeclarePictures); }

  const std::string story = std::string(300, 'a');
  const std::vector<AssetReference> toGem{{"Art/en/Gem.png", "art.en", "Gem.png"}};
  const std::string card = "components: [Picture: {sprite: !asset Art/en/Gem.png}]";
};

TEST_F(BundleTest, EveryCutAndEveryFlippedBitIsAnError) {
  for (const auto compression : {Compression::None, Compression::Lz4, Compression::Deflate}) {
    const std::string file = Pack("b", {{{"a.txt", ".txt"}, story}}, compression);
    const auto read = [](std::string bytes) {
      const BundleReader reader{SharedBytes(std::move(bytes))};
      return reader.Read(reader.Find("a.txt").value());
    };
    EXPECT_EQ(read(file), story);
    for (std::size_t at = 0; at < file.size(); ++at) {
      std::string flipped = file;
      flipped[at] ^= 1 << at % 8;
      EXPECT_THAT(ErrorFrom([&] { read(flipped); }), HasSubstr("FormatError")) << at;
      EXPECT_THAT(ErrorFrom([&] { read(file.substr(0, at)); }), HasSubstr("FormatError")) << at;
    }
  }
}

TEST_F(BundleTest, FindsEachOfManyAssetsAndNoOther) {
  Contents contents;
  for (int i = 0; i < 600; i += 2) contents.push_back({{std::to_string(i)}, ""});
  const auto bundle = Open(Pack("many", contents));
  for (int i = 0; i < 600; ++i) ASSERT_EQ(bundle->Contains(std::to_string(i)), i % 2 == 0) << i;
  EXPECT_FALSE(Open(Pack("none", {}))->Contains("0"));
}

TEST_F(BundleTest, DocumentsFindTheirAssetsInWhicheverVariantIsOpen) {
  const auto gem = Noise(200, 100);
  const auto art =
      Open(Pack("art.fr", {{{"Gem.png", ".png", "border: [1, 2, 3, 4]"}, gem->EncodeToPNG()}}));
  const auto ui = Open(Pack(
      "ui", {{{"Card.view", ".view", "", toGem}, card},
             {{"Day.asset", ".asset", "", toGem}, "Palette: {texture: !asset Art/en/Gem.png}"}}));

  const auto loading = ui->LoadAssetAsync("Card.view", TypeOf<SceneObject>());
  EXPECT_FALSE(loading.IsDone());
  ASSERT_TRUE(StepUntil([&] { return loading.IsDone(); }));
  const auto sprite = loading.Result().As<SceneObject>()->GetComponent<Picture>()->sprite;
  EXPECT_EQ(sprite, art->LoadAsset<Sprite>("Gem.png"));
  EXPECT_EQ(sprite->Border(), Vector4(1, 2, 3, 4));
  EXPECT_TRUE(std::ranges::equal(sprite->GetTexture()->Pixels(), gem->Pixels()));
  EXPECT_EQ(ui->LoadAsset<Palette>("Day.asset")->texture, sprite->GetTexture());
  EXPECT_FALSE(art->LoadAsset<TextAsset>("Gem.png"));

  art->Unload(true);
  EXPECT_FALSE(sprite);
}

TEST_F(BundleTest, AnAssetThatCannotBeReadIsAnErrorThatNamesIt) {
  const std::string jpeg = JpegClaiming(16, 16);
  // 145 KB that would stand for 1.3 GB: the 128th alias of line 130 passes what aliases may copy.
  std::string aliases = "big: &big " + std::string(64 << 10, 'x') + "\nlist:\n";
  for (int i = 0; i < 20'000; ++i) aliases += "  - *big\n";
  const std::string tooMuch = "line 130: the anchors and aliases copy more than 8 MiB";
  const std::tuple<AssetRecord, std::string, std::string> cases[] = {
      {{"A.view", ".view"}, "components: [Nothing: {}]", "no component class Nothing"},
      {{"A.view", ".view"}, aliases, tooMuch},
      {{"A.asset", ".asset"}, aliases, tooMuch},
      {{"A.view", ".view"}, "components: [Picture: {size: 1}]", "no such field"},
      {{"A.view", ".view"}, "components: [Picture: {sprite: !node Icon}]", "no node 'Icon'"},
      {{"A.view", ".view", "", toGem}, card, "there is no asset 'Art/en/Gem.png'"},
      {{"A.view", ".view", "", {{"Art/en/Gem.png", "ui", "A.view"}}}, card, "refers to itself"},
      {{"A.asset", ".asset"}, "Picture: {}", "no such asset class"},
      {{"A.png", ".png"}, Noise(9, 9)->EncodeToPNG().substr(0, 99), "damaged"},
      {{"A.png", ".png", "border: [5, 0, 5, 0]"}, Noise(9, 9)->EncodeToPNG(), "does not fit"},
      // An image is measured before any of its pixels are taken.
      {{"A.png", ".png"}, PngClaiming(30000, 30000), "a side of more than 8192 pixels"},
      {{"A.png", ".png"}, PngClaiming(9, 9).substr(0, 23), "damaged: its sides cannot be read"},
      {{"A.jpg", ".jpg"}, JpegClaiming(20000, 20000, Detour(16), '\xC2'), "a side of more than"},
      {{"A.jpg", ".jpg"},
       jpeg.substr(0, jpeg.find("\xFF\xC0") + 6),
       "damaged: its sides cannot be read"},
      {{"A.jpg", ".jpg"}, JpegClaiming(16, 0), "damaged"},
      {{"A.jpg", ".jpg"}, EmptyScans(8192, 8192, 1000), "1048576000 blocks"},
      {{"A.jpg", ".jpg"}, JpegClaiming(16, 16, "", '\xC9'), "arithmetic-coded"},
  };
  for (const auto& [record, bytes, reason] : cases) {
    const long peak = PeakKibibytes();
    EXPECT_FALSE(Open(Pack("ui", {{record, bytes}}))->LoadAsset<Object>(record.name));
    EXPECT_THAT(TakeErrors(), ::testing::AllOf(HasSubstr("ui/" + record.name), HasSubstr(reason)));
    EXPECT_LT(PeakKibibytes() - peak, 64 << 10) << reason;
  }
  const auto detoured = Open(Pack("ui", {{{"B.jpg", ".jpg"}, JpegClaiming(16, 8, Detour(30000))}}));
  EXPECT_EQ(detoured->LoadAsset<Texture>("B.jpg")->Size(), Vector2(16, 8));
}

// The frame of `jpeg` gives its second component the id of its first.
std::string SharingAnId(std::string jpeg) {
  jpeg[jpeg.find("\xFF\xC2") + 13] = '\1';
  return jpeg;
}

// The decoder passes over every block of each component that a scan takes, however few bytes the
// scan has, and the start of a scan costs about what 32 blocks do.
TEST_F(BundleTest, AJpegWhoseScansVisitMoreBlocksThanTheBoundIsRefusedBeforeItIsDecoded) {
  using namespace std::string_literals;
  const auto start = std::chrono::steady_clock::now();
  const std::pair<std::string, std::string> refused[] = {
      {EmptyScans(8192, 8192, 33), "34603008 blocks of 8 x 8 pixels, more than 33554432"},
      // A narrow image has a block for each 8 pixels of its length.
      {EmptyScans(1, 8192, 32769), "33555456 blocks"},
      // A scan that takes several components visits each of them.
      {DcScans(8192, 8192, "\x11\x11\x11", "\1\2\3", 11), "34603008 blocks"},
      // A component of half the sides has a quarter of the blocks, in a scan of its own and in
      // each MCU, which holds four blocks of the first one. Alone, a component visits none of the
      // blocks that pad an MCU.
      {DcScans(8192, 8192, "\x22\x11\x11", "\2", 129), "33816576 blocks"},
      {DcScans(8192, 8192, "\x22\x11\x11", "\1\2\3", 22), "34603008 blocks"},
      {DcScans(8, 8192, "\x22\x11\x11", "\1", 33000), "33792000 blocks"},
      // A component that the frame does not have counts as the largest, and so does an id that it
      // gives to a component of 1 x 1 and to one of 3 x 3, both of which a scan that names it twice
      // takes.
      {DcScans(8192, 8192, "\x22\x11\x11", "\1\7", 17), "35651584 blocks"},
      {SharingAnId(DcScans(8192, 8192, "\x11\x33\x11", "\1\1", 29)), "61055208 blocks"},
      // A refinement visits the 63 coefficients of its band in each block. One whose band ends
      // before it starts is left to the decoder, which refuses it.
      {EmptyScans(1024, 1024, 513, '\xC2', true), "33619968 blocks"},
      {ReplaceAll(EmptyScans(1024, 1024, 513, '\xC2', true), "\x01\x3F\x10"s, "\x03\x01\x10"s),
       "damaged"},
      // A scan of a small image costs as much as one of 32 blocks.
      {EmptyScans(8, 8, (1 << 20) + 1), "33554464 blocks"},
      {JpegClaiming(16, 16, "", '\xCA'), "the image is arithmetic-coded, which is not supported"},
      {JpegClaiming(16, 16, "", '\xCF'), "arithmetic-coded"},
  };
  for (const auto& [jpeg, reason] : refused) {
    EXPECT_THAT(ErrorFrom([&] { Texture::Decode(jpeg); }), HasSubstr(reason)) << reason;
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));

  // As many scans of 1024 x 1024 pixels as of 8192 x 8192. The bytes of a comment are not taken for
  // a scan, and a scan after padding is counted.
  std::string most = EmptyScans(1024, 1024, 2048);
  most.insert(2, "\xFF\xFE\0\x06\xFF\xDA\xFF\xDA"s);
  EXPECT_EQ(Texture::Decode(most)->Size(), Vector2(1024, 1024));
  std::string more = EmptyScans(1024, 1024, 2049);
  more.insert(more.find("\xFF\xDA"), "\xFF\xFF");
  EXPECT_THAT(ErrorFrom([&] { Texture::Decode(more); }), HasSubstr("33570816 blocks"));

  // Ten scans, from a common encoder. Four quarters of red, green, blue and white.
  const auto real = Texture::Decode(Files::Read(SourcePath("tests/engine/assets/progressive.jpg")));
  ASSERT_EQ(real->Size(), Vector2(48, 32));
  const std::tuple<int, int, Color32> quarters[] = {{4, 28, {220, 30, 30, 255}},
                                                    {44, 28, {30, 200, 40, 255}},
                                                    {4, 4, {30, 40, 220, 255}},
                                                    {44, 4, {240, 240, 240, 255}}};
  for (const auto& [x, y, color] : quarters) {
    using Bytes = std::array<std::uint8_t, 4>;
    const Bytes pixel = std::bit_cast<Bytes>(real->GetPixel(x, y));
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(pixel[i], std::bit_cast<Bytes>(color)[i], 8) << x << y;
  }

  // Its scans at 8192 x 8192, in 4:2:0 as it is and in full colour, are within the bound. A table
  // that the file lacks stops the decoder at its first scan.
  for (const char factors : {'\x22', '\x11'}) {
    std::string large = Files::Read(SourcePath("tests/engine/assets/progressive.jpg"));
    const std::size_t frame = large.find("\xFF\xC2");
    large.replace(frame + 5, 4, BigEndian(8192, 2) + BigEndian(8192, 2));
    large[frame + 11] = factors;
    large[frame + 12] = '\3';
    EXPECT_THAT(ErrorFrom([&] { Texture::Decode(large); }), HasSubstr("damaged")) << int(factors);
  }
}

TEST_F(BundleTest, EveryKindOfPngBecomesItsColours) {
  using namespace std::string_literals;
  using Colours = std::vector<Color32>;
  const std::string palette = PngChunk("PLTE", "\x10\x20\x30\x40\x50\x60\x70\x80\x90");
  const std::tuple<std::string, std::string, std::string, Colours> cases[] = {
      // Bits, colour type, interlace; rows, each after its filter; chunks before the data.
      {"\x02\x03\0"s,
       "\0\x18"s,
       palette + PngChunk("tRNS", "\xFF\0"s),
       {{16, 32, 48, 255}, {64, 80, 96, 0}, {112, 128, 144, 255}}},
      {"\x01\0\0"s, "\0\xA0"s, "", {{255, 255, 255, 255}, {0, 0, 0, 255}, {255, 255, 255, 255}}},
      {"\x08\0\0"s,
       "\0\x40\x80\x40"s,
       PngChunk("tRNS", "\0\x40"s),
       {{64, 64, 64, 0}, {128, 128, 128, 255}, {64, 64, 64, 0}}},
      {"\x08\x04\0"s,
       "\0\x50\x90\x51\x91\x52\x92"s,
       "",
       {{80, 80, 80, 144}, {81, 81, 81, 145}, {82, 82, 82, 146}}},
      {"\x10\x02\0"s,
       "\0\x12\x34\x56\x78\x9A\xBC\0\0\0\0\0\0\xFF\xFF\xFF\xFF\xFF\xFF"s,
       "",
       {{0x12, 0x56, 0x9A, 255}, {0, 0, 0, 255}, {255, 255, 255, 255}}},
      {"\x08\x02\0"s,
       "\0\1\2\3\4\5\6\1\2\3"s,
       PngChunk("tRNS", "\0\4\0\5\0\6"s),
       {{1, 2, 3, 255}, {4, 5, 6, 0}, {1, 2, 3, 255}}},
      {"\x10\x06\0"s,
       "\0\x01\0\x02\0\x03\0\x04\0\xFF\0\xFE\0\xFD\0\xFC\0\0\0\0\0\0\0\0\0"s,
       "",
       {{1, 2, 3, 4}, {255, 254, 253, 252}, {0, 0, 0, 0}}},
  };
  for (const auto& [kind, rows, before, colours] : cases) {
    const auto texture = Texture::Decode(PngOf(3, 1, kind, Compressed(rows), before));
    EXPECT_EQ(Colours(texture->Pixels().begin(), texture->Pixels().end()), colours) << rows;
  }

  // Interlaced, the first pass has the top left pixel, the sixth the top right and the last the
  // bottom row. One pixel has the first pass alone.
  const std::string interlaced = "\0\1\2\3\4\0\5\6\7\x08\0\x09\x0A\x0B\x0C\x0D\x0E\x0F\x10"s;
  const auto square = Texture::Decode(PngOf(2, 2, "\x08\x06\1"s, Compressed(interlaced)));
  EXPECT_EQ(Colours(square->Pixels().begin(), square->Pixels().end()),
            Colours({{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}}));
  const auto one = Texture::Decode(PngOf(1, 1, "\x08\x06\1"s, Compressed("\0\1\2\3\4"s)));
  EXPECT_EQ(one->Pixels()[0], Color32(1, 2, 3, 4));
}

// The compressed data of a small picture may run on for gigabytes past its last row, and a text
// or a profile may hold megabytes in a few bytes.
TEST_F(BundleTest, APngIsReadAsFarAsItsLastRowAndItsTextsAreNeverInflated) {
  using namespace std::string_literals;
  const std::string row = "\0\1\2\3\4"s;
  const std::string runOn = RunningOn(row, 2048);
  const std::string text = Compressed(std::string(7 << 20, 't'));
  // Its end is damaged, which would be an error if it were read.
  std::string endless = PngOf(1, 1, "\x08\x06\0"s, runOn);
  endless.back() ^= 1;
  const std::string cases[] = {
      endless,
      PngOf(1, 1, "\x08\x06\0"s, Compressed(row),
            PngChunk("zTXt", "a\0\0"s + text) + PngChunk("iTXt", "b\0\1\0\0\0"s + text) +
                PngChunk("iCCP", "c\0\0"s + text) + PngChunk("zTXt", "d\0\0"s + text)),
  };
  for (const std::string& png : cases) {
    const auto start = std::chrono::steady_clock::now();
    const long peak = PeakKibibytes();
    EXPECT_EQ(Texture::Decode(png)->Pixels()[0], Color32(1, 2, 3, 4));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_LT(PeakKibibytes() - peak, 4 << 10);
  }
}

// A file of a few kilobytes may hold a flat colour of millions of pixels.
TEST_F(BundleTest, AnImageOfLargeSidesIsDecodedOnAWorkerHoweverSmallItsFile) {
  const std::tuple<std::string, std::string, bool> cases[] = {
      {".png", Make<Texture>(2048, 2048, Color32{1, 2, 3, 255})->EncodeToPNG(), true},
      {"atlas", Make<Texture>(2048, 2048)->EncodeToPNG(), true},
      {".png", Make<Texture>(129, 128)->EncodeToPNG(), true},
      {".jpg", EmptyScans(1024, 1024, 1), true},
      // A narrow image has many more blocks of 8 x 8 pixels than its pixels over 64, and 2,700
      // scans that refine them all take some 80 ms.
      {".jpg", EmptyScans(2, 8192, 1, '\xC2', true), true},
      {".png", Make<Texture>(2, 8192)->EncodeToPNG(), true},
      {".png", Make<Texture>(128, 128)->EncodeToPNG(), false},
      {".png", Noise(64, 64)->EncodeToPNG(), false},
      {".txt", story, false},
  };
  for (const auto& [format, file, onWorker] : cases) {
    ASSERT_LT(file.size(), 32 << 10);
    const auto bundle = Open(Pack("art", {{{"A" + format, format}, file}}));
    const auto loading = bundle->LoadAssetAsync("A" + format, TypeOf<Object>());
    EXPECT_EQ(loading.IsDone(), !onWorker) << file.size();
    ASSERT_TRUE(StepUntil([&] { return loading.IsDone(); }));
    EXPECT_TRUE(loading.Result());
  }
}

TEST_F(BundleTest, OnlyAssetsThatNobodyHoldsAreUnloaded) {
  const auto art = Open(Pack("art.en", {{{"Gem.png", ".png"}, Noise(4, 4)->EncodeToJPG()}}));
  const auto ui = Open(Pack("ui", {{{"Card.view", ".view", "", toGem}, card}}));
  std::vector<const TypeInfo*> gone;
  const ListenerId listener =
      Graveyard::Leaving().Add([&](Object& object) { gone.push_back(&object.GetType()); });
  const auto unloads = [&](const TypeInfo& type) {
    gone.clear();
    AssetBundle::UnloadUnusedAssets();
    Step();
    return std::ranges::count(gone, &type) > 0;
  };

  auto picture = ui->LoadAsset<SceneObject>("Card.view")->GetComponent<Picture>();
  ui->Unload(false);
  EXPECT_FALSE(unloads(TypeOf<SceneObject>()));
  auto texture = picture->sprite->GetTexture();
  picture = nullptr;
  EXPECT_TRUE(unloads(TypeOf<SceneObject>()));
  EXPECT_FALSE(unloads(TypeOf<Texture>()));
  texture = nullptr;
  EXPECT_TRUE(unloads(TypeOf<Texture>()));
  EXPECT_TRUE(art->LoadAsset<Texture>("Gem.png"));
  Graveyard::Leaving().Remove(listener);
}

TEST_F(BundleTest, AViewWithRectsStaysWhileOneHandleHoldsIt) {
  const std::string row =
      "{components: [VerticalLayoutGroup: {spacing: 4}], children: [components: [Text: {text: "
      "a}]]}";
  const auto ui = Open(Pack("ui", {{{"Row.view", ".view"}, row}}));
  const auto held = ui->LoadAsset<SceneObject>("Row.view");
  Step();
  AssetBundle::UnloadUnusedAssets();
  EXPECT_TRUE(held);
}

TEST_F(BundleTest, AnAtlasKeepsEachImageAndItsSettings) {
  std::vector<Ref<Sprite>> images;
  for (int i = 1; i <= 20; ++i) {
    images.push_back(Sprite::Create(*Noise(i * 3, 50 - i), {.border = {1, 0, 0, i}}));
    images.back()->name = fmt::format("icon: {}", i);
  }
  const auto packed = SpriteAtlas::Pack(images);
  const auto atlas = Open(Pack("atlas", {{{"Icons", "atlas", DescribeAtlas(*packed)},
                                          packed->GetTexture()->EncodeToPNG()}}))
                         ->LoadAsset<SpriteAtlas>("Icons");
  for (const Ref<Sprite>& image : images) {
    const auto sprite = atlas->GetSprite(image->name);
    const Rect rect = sprite->GetRect();
    ASSERT_EQ(rect.Size(), image->GetRect().Size());
    EXPECT_EQ(sprite->Border(), image->Border());
    for (int i = 0, width = rect.width; i < width * rect.height; ++i) {
      ASSERT_EQ(atlas->GetTexture()->GetPixel(rect.x + i % width, rect.y + i / width),
                image->GetTexture()->GetPixel(i % width, i / width));
    }
  }
}

TEST_F(BundleTest, TheCacheServesAnUnpackedCopyAndDropsADamagedOne) {
  const SharedBytes file(Pack("ui.en", {{{"a.txt", ".txt"}, story}}, Compression::Deflate));
  const auto read = [](const SharedBytes& source) {
    const auto bytes = BundleCache::Open("ui-1.en", "ab", source)->ReadBytes("a.txt");
    ThreadPool::Join();
    return bytes;
  };
  EXPECT_EQ(read(file), story);
  EXPECT_EQ(read(SharedBytes()), story);

  const std::string path = BundleCache::Folder() + "/ui-1/ab";
  Files::Write(path, ReplaceAll(Files::Read(path), story, std::string(story.size(), 'b')));
  EXPECT_EQ(read(file), std::nullopt);
  EXPECT_THAT(TakeErrors(), HasSubstr("damaged"));
  EXPECT_EQ(read(file), story);
  Files::Write(path, "cut");
  EXPECT_EQ(read(file), story);

  // A copy that a link takes elsewhere is neither read nor removed.
  std::filesystem::rename(BundleCache::Folder() + "/ui-1", folder.Path("outside"));
  std::filesystem::create_directory_symlink(folder.Path("outside"),
                                            BundleCache::Folder() + "/ui-1");
  const std::string damaged = ReplaceAll(Files::Read(path), story, std::string(story.size(), 'b'));
  Files::Write(path, damaged);
  EXPECT_EQ(read(file), story);
  EXPECT_EQ(Files::Read(folder.Path("outside/ab")), damaged);
  // The same for a link in place of the copy.
  std::filesystem::remove(BundleCache::Folder() + "/ui-1");
  std::filesystem::create_directory(BundleCache::Folder() + "/ui-1");
  std::filesystem::create_symlink(folder.Path("outside/ab"), path);
  EXPECT_EQ(read(file), story);
  EXPECT_EQ(Files::Read(folder.Path("outside/ab")), damaged);
}

TEST_F(BundleTest, DependenciesAreFollowedThroughCyclesAndEveryVariant) {
  const AssetBundleManifest manifest("v.en|v.fr\na|b\nb|a|v.en\nfonts\nv.en\nv.fr|fonts\n");
  EXPECT_THAT(manifest.GetAllDependencies("a"), ElementsAre("b", "v.en", "fonts"));
  EXPECT_THAT(manifest.GetAllAssetBundlesWithVariant(), ElementsAre("v.en", "v.fr"));
}

}  // namespace
}  // namespace Testing

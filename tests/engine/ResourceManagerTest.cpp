/*
 * Tests the resource cache that loads files from the application's Resources folder by the kind
 * their extension names. Each path maps to one shared resource with a reference count: a release
 * only lowers the count, and memory is freed only by ReleaseUnused or by the cache's destruction.
 * A failed load is cached too, as an unloaded resource, and failed pictures show the texture
 * manager's fallback. A fake texture manager records which texture records the cache gives back,
 * so the tests can check that each record is returned once and the fallback never.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "support/FakeServices.h"
#include "support/TempFolder.h"
#include "ZEP/Application.h"
#include "ZEP/ResourceManager.h"

using namespace ZEP;

namespace {
// Makes an 8 x 4 texture of every file that begins with "PIC" and refuses anything else;
// remembers which records it was asked to release.
class FakeTextures : public ITextureManager {
 public:
  // Reads at most the first three bytes, so a shorter file is compared whole and simply fails. On
  // success it drops the file bytes, leaving only the texture.
  bool LoadTexture(CTextureResource* resource) override {
    std::string head(reinterpret_cast<const char*>(resource->Data.get()),
                     std::min<int32_t>(resource->Size, 3));
    // A refusal leaves Texture unset; the tests below expect the cache to fill in the fallback and
    // report the file as missing.
    if (head != "PIC") return false;
    resource->Texture = new TextureRecord();
    resource->Texture->Size = Vector(8, 4, 0);
    resource->Width = 8;
    resource->Height = 4;
    resource->Data.reset();
    resource->Size = 0;
    return true;
  }
  // The fallback is 32 x 32, the size the tests expect on every failed picture.
  void Init() override { Fallback.Size = Vector(32, 32, 0); }
  void ReleaseTexture(TextureRecord* record) override { Released->push_back(record); }
  TextureRecord* GetFallbackTexture() override { return &Fallback; }

  // Owned by the fake and returned for every failure, so it must never appear in Released.
  TextureRecord Fallback;
  // Outlives the manager, which the application destroys.
  std::shared_ptr<std::vector<TextureRecord*>> Released = std::make_shared<std::vector<TextureRecord*>>();
};

// An application whose Resources folder is a fresh temporary folder, with the fallback texture made.
class ResourceCache : public testing::Test {
 protected:
  void SetUp() override {
    App = zeptest::MakeTestApplication();
    // With the trailing separator, the relative paths passed to the cache are read from under the
    // temporary folder.
    App->Environment.ResourcesPath = Resources.Path + "/";
    // Makes the default manager's fallback before any load, so failed pictures get its 32 x 32
    // size.
    App->TextureManager->Init();
  }
  void Write(const std::string& path, const std::string& text) { zeptest::WriteText(Resources / path, text); }
  // Installs the fake texture manager and returns its list of released records.
  std::shared_ptr<std::vector<TextureRecord*>> UseFakeTextures() {
    auto textures = std::make_unique<FakeTextures>();
    // Initialised before it is handed over, so failures have a fallback from the first request.
    textures->Init();
    // Copied out before the move, which leaves textures empty.
    auto released = textures->Released;
    App->SetTextureManager(std::move(textures));
    return released;
  }
  static std::string Attribute(CXMLResource* xml) {
    // Reads attribute n of the root element, the value the tests rewrite to tell a fresh read from
    // a cached copy.
    return xml->Document.first_child().attribute("n").value();
  }

  zeptest::TempFolder Resources;
  CGameApplication* App = nullptr;
  CResourceManager& Cache() { return App->Resources; }
};
}  // namespace

// Only the text after the last dot counts, compared case-sensitively: "a.old.png" is a texture,
// "a.PNG", "a.xml.bak" and "a." are unknown, and in "levels.xml/a" the text after the last dot is
// "xml/a", which matches nothing.
TEST(ResourceKinds, ComeFromTheTextAfterTheLastDotExactly) {
  struct Case {
    const char* path;
    ResourceType type;
  };
  for (const Case& c : {Case{"a.png", ResourceType_Texture}, Case{"a.jpg", ResourceType_Texture},
                        Case{"a.bmp", ResourceType_Texture}, Case{"a.dds", ResourceType_Texture},
                        Case{"music/a.ogg", ResourceType_OGG}, Case{"xml/config.xml", ResourceType_XML},
                        Case{".xml", ResourceType_XML}, Case{"a.old.png", ResourceType_Texture},
                        Case{"a.PNG", ResourceType_Unknown}, Case{"a.jpeg", ResourceType_Unknown},
                        Case{"a.Ogg", ResourceType_Unknown}, Case{"a.xml.bak", ResourceType_Unknown},
                        Case{"levels.xml/a", ResourceType_Unknown}, Case{"a.", ResourceType_Unknown},
                        Case{"xml", ResourceType_Unknown}, Case{"", ResourceType_Unknown}}) {
    EXPECT_EQ(CResourceManager::GetResourceType(c.path), c.type) << c.path;
  }
}

TEST_F(ResourceCache, OnePathGivesOneSharedResourceAndOverReleaseIsReportedOnce) {
  Write("xml/config.xml", R"(<elements n="1"/>)");
  IResource* first = Cache().GetResource("xml/config.xml");
  CXMLResource* second = Cache().GetXML("xml/config.xml");
  ASSERT_NE(first, nullptr);
  // Both requests return the same object, so it is held twice.
  EXPECT_EQ(static_cast<IResource*>(second), first);
  EXPECT_EQ(first->RefCount, 2);
  EXPECT_TRUE(first->Loaded);
  EXPECT_EQ(first->Path, "xml/config.xml");
  EXPECT_EQ(first->GetName(), "xml/config.xml");
  // 17 is the length of the file text; the raw bytes stay in Data after parsing.
  EXPECT_EQ(first->Size, 17);
  ASSERT_NE(first->Data, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(first->Data.get()), 17), R"(<elements n="1"/>)");
  EXPECT_EQ(Attribute(second), "1");

  testing::internal::CaptureStderr();
  // The third release has nothing to release: it reports once and the count stays at 0 instead of
  // going negative.
  first->Release();
  first->Release();
  first->Release();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "xml/config.xml - something try to unsubscribe unused resource!\n");
  EXPECT_EQ(first->RefCount, 0);
  EXPECT_TRUE(Cache().Contains("xml/config.xml")) << "a release never destroys";
  EXPECT_EQ(Cache().GetXML("xml/config.xml"), second);
  EXPECT_EQ(second->RefCount, 1);
  second->Release();
}

// A file that exists but does not parse gets the parser's line and then the same "No such file"
// line as a missing one.
TEST_F(ResourceCache, FailedLoadIsReportedOnceAndCachedEmpty) {
  Write("xml/empty.xml", "");
  Write("xml/broken.xml", R"(<root n="1"><child/>)");
  struct Case {
    const char* path;
    const char* why;  // the parser's line before the cache's own, for a file that is there
  };
  for (const Case& c : {Case{"xml/missing.xml", ""},
                        Case{"xml/empty.xml", "ERROR: xml/empty.xml does not parse: No document element found at byte 0\n"},
                        Case{"xml/broken.xml", "ERROR: xml/broken.xml does not parse: Start-end tags mismatch at byte 19\n"}}) {
    const char* path = c.path;
    SCOPED_TRACE(path);
    testing::internal::CaptureStderr();
    CXMLResource* xml = Cache().GetXML(path);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string(c.why) + "ERROR: No such file - " + path + "\n");
    ASSERT_NE(xml, nullptr);
    EXPECT_FALSE(xml->Loaded);
    EXPECT_EQ(xml->Path, path);

    testing::internal::CaptureStderr();
    // The second request serves the cached failure without reading again, raising the count to 2,
    // hence the two releases below.
    EXPECT_EQ(Cache().GetXML(path), xml) << "the file is not tried again";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(xml->RefCount, 2);
    EXPECT_TRUE(xml->Document.first_child().empty()) << "no part of a malformed file is kept";
    xml->Release();
    xml->Release();
  }

  testing::internal::CaptureStderr();
  COGGResource* sound = Cache().GetOGG("sounds/missing.ogg");
  CTextureResource* picture = Cache().GetTexture("pictures/missing.png");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "ERROR: No such file - sounds/missing.ogg\nERROR: No such file - pictures/missing.png\n");
  ASSERT_NE(sound, nullptr);
  // A missing sound keeps no data and a size of 0.
  EXPECT_EQ(sound->Data, nullptr);
  EXPECT_EQ(sound->Size, 0);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Texture, App->TextureManager->GetFallbackTexture());
  EXPECT_EQ(picture->Width, 32);
  EXPECT_EQ(picture->Height, 32);
  sound->Release();
  picture->Release();
}

// Each request for an unknown kind prints its message again, from GetResource and GetXML alike,
// and leaves no entry.
TEST_F(ResourceCache, UnregisteredOrMismatchedPathsGiveNullAndCacheNothing) {
  for (const char* path : {"noext", "xml", "pic.PNG", "pic.jpeg", "sound.Ogg", "a.xml.bak"}) {
    SCOPED_TRACE(path);
    Write(path, "<a/>");
    testing::internal::CaptureStderr();
    EXPECT_EQ(Cache().GetResource(path), nullptr);
    EXPECT_EQ(Cache().GetXML(path), nullptr);
    std::string message = std::string("ERROR: Resouce type don't registered - ") + path + "\n";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), message + message);
    EXPECT_FALSE(Cache().Contains(path));
  }

  // Asking for another kind than the path's takes no reference and loads nothing.
  Write("a.xml", "<a/>");
  testing::internal::CaptureStderr();
  // A known kind that differs from the one asked for returns null silently.
  EXPECT_EQ(Cache().GetTexture("a.xml"), nullptr);
  EXPECT_EQ(Cache().GetOGG("a.xml"), nullptr);
  EXPECT_EQ(Cache().GetXML("a.png"), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(Cache().Contains("a.xml"));
  EXPECT_FALSE(Cache().Contains("a.png"));
}

TEST_F(ResourceCache, ReleaseUnusedFreesOnlyUnheldResourcesAndTheirFilesAreReadAgain) {
  Write("held.xml", R"(<v n="1"/>)");
  Write("free.xml", R"(<v n="1"/>)");
  CXMLResource* held = Cache().GetXML("held.xml");
  CXMLResource* unheld = Cache().GetXML("free.xml");
  // later.xml does not exist yet, so this caches a failure and drops its only reference.
  Cache().GetXML("later.xml")->Release();
  unheld->Release();
  Write("held.xml", R"(<v n="2"/>)");
  Write("free.xml", R"(<v n="2"/>)");
  Write("later.xml", R"(<v n="2"/>)");

  CXMLResource* cached = Cache().GetXML("free.xml");
  // Rewriting the file does not matter while the entry exists, even at count 0.
  EXPECT_EQ(Attribute(cached), "1") << "until it is freed, the cached copy is served";
  cached->Release();
  CXMLResource* stillFailed = Cache().GetXML("later.xml");
  EXPECT_FALSE(stillFailed->Loaded);
  stillFailed->Release();

  // Frees every entry at count 0, failed ones included; held.xml keeps its first content.
  Cache().ReleaseUnused();
  EXPECT_FALSE(Cache().Contains("free.xml"));
  EXPECT_FALSE(Cache().Contains("later.xml"));
  ASSERT_TRUE(Cache().Contains("held.xml"));
  EXPECT_EQ(Cache().GetXML("held.xml"), held);
  EXPECT_EQ(held->RefCount, 2);
  EXPECT_EQ(Attribute(held), "1");

  testing::internal::CaptureStderr();
  CXMLResource* reread = Cache().GetXML("free.xml");
  CXMLResource* found = Cache().GetXML("later.xml");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(Attribute(reread), "2");
  EXPECT_EQ(reread->RefCount, 1);
  // With the failed entry gone, the now existing file is read as new.
  EXPECT_TRUE(found->Loaded) << "a failure is retried once it was freed";
  EXPECT_EQ(Attribute(found), "2");
  // held is released twice, for the requests at the start and after ReleaseUnused.
  for (CXMLResource* xml : {held, held, reread, found}) xml->Release();
}

// A cache that goes destroys what nobody holds: each such picture gives its texture back to the
// texture manager, which the application destroys only after its cache. A held picture stays its
// holder's, texture and all.
TEST_F(ResourceCache, ADestroyedCacheGivesBackTheTexturesNobodyHolds) {
  auto released = UseFakeTextures();
  Write("pictures/free.png", "PIC free");
  Write("pictures/held.png", "PIC held");
  CTextureResource* held = nullptr;
  TextureRecord* freeRecord = nullptr;
  {
    // A separate cache, yet its pictures go back to the fake installed in the application.
    CResourceManager cache;
    CTextureResource* unheld = cache.GetTexture("pictures/free.png");
    held = cache.GetTexture("pictures/held.png");
    ASSERT_TRUE(unheld->Loaded);
    freeRecord = unheld->Texture;
    unheld->Release();
    // A missing picture gets the fallback; destroying the cache must not give that back.
    cache.GetTexture("pictures/missing.png")->Release();  // the fallback, never given back
  }
  EXPECT_EQ(*released, std::vector<TextureRecord*>{freeRecord});
  ASSERT_NE(held, nullptr);
  TextureRecord* heldRecord = held->Texture;
  // Deleting a held picture gives its record back, so its holder owns it once the cache is gone.
  delete held;  // as its holder would
  EXPECT_EQ(*released, (std::vector<TextureRecord*>{freeRecord, heldRecord}));
}

TEST_F(ResourceCache, ClearMakesTheNextRequestASeparateResourceAndFreesTheOldOneWhenUnheld) {
  auto released = UseFakeTextures();
  Write("pic.png", "PIC");
  CTextureResource* old = Cache().GetTexture("pic.png");
  ASSERT_TRUE(old->Loaded);
  // Clear forgets the entries without freeing them: old stays valid at count 1.
  Cache().Clear();
  EXPECT_FALSE(Cache().Contains("pic.png"));

  CTextureResource* fresh = Cache().GetTexture("pic.png");
  ASSERT_NE(fresh, old);
  EXPECT_EQ(fresh->RefCount, 1);
  EXPECT_EQ(old->RefCount, 1);
  // The new request loads again, so the two resources have different records.
  EXPECT_NE(fresh->Texture, old->Texture);

  Cache().ReleaseUnused();
  EXPECT_TRUE(released->empty()) << "both are still held";
  EXPECT_EQ(old->Width, 8);

  TextureRecord* oldRecord = old->Texture;
  testing::internal::CaptureStderr();
  old->Release();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // The cleared resource is no longer listed, yet once unheld ReleaseUnused still frees it and
  // gives back its record.
  Cache().ReleaseUnused();
  EXPECT_EQ(*released, std::vector<TextureRecord*>{oldRecord}) << "the forgotten one is freed once unheld";
  EXPECT_EQ(Cache().GetTexture("pic.png"), fresh);
  fresh->Release();
  // fresh is held twice, from the requests before and after ReleaseUnused.
  fresh->Release();
}

TEST_F(ResourceCache, PicturesTheManagerRefusesShowTheFallbackWhichIsNeverReleased) {
  auto released = UseFakeTextures();
  TextureRecord* fallback = App->TextureManager->GetFallbackTexture();
  Write("good.png", "PIC and more");
  Write("bad.jpg", "not a picture");

  testing::internal::CaptureStderr();
  CTextureResource* good = Cache().GetTexture("good.png");
  CTextureResource* bad = Cache().GetTexture("bad.jpg");
  CTextureResource* gone = Cache().GetTexture("gone.dds");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "ERROR: No such file - bad.jpg\nERROR: No such file - gone.dds\n");

  EXPECT_TRUE(good->Loaded);
  ASSERT_NE(good->Texture, nullptr);
  EXPECT_NE(good->Texture, fallback);
  EXPECT_EQ(good->Width, 8);
  EXPECT_EQ(good->Height, 4);
  for (CTextureResource* failed : {bad, gone}) {
    EXPECT_FALSE(failed->Loaded);
    EXPECT_EQ(failed->Texture, fallback);
    EXPECT_EQ(failed->Width, 32);
    EXPECT_EQ(failed->Height, 32);
    // The cache drops the bytes the manager refused, though the fake left them.
    EXPECT_EQ(failed->Data, nullptr) << "the refused bytes are not kept";
    EXPECT_EQ(failed->Size, 0);
  }

  TextureRecord* goodRecord = good->Texture;
  for (CTextureResource* texture : {good, bad, gone}) texture->Release();
  Cache().ReleaseUnused();
  // Only the loaded picture's record comes back; the two failures share the fallback.
  EXPECT_EQ(*released, std::vector<TextureRecord*>{goodRecord});

  CTextureResource* standIn = GetDefaultTextureResource();
  EXPECT_EQ(GetDefaultTextureResource(), standIn);
  EXPECT_EQ(standIn->Texture, fallback);
  EXPECT_EQ(standIn->Width, 32);
  EXPECT_EQ(standIn->Height, 32);
  EXPECT_EQ(standIn->Data, nullptr);
}

TEST_F(ResourceCache, StatisticsCountTexturesByPixelsAndSortAscending) {
  // The 5000 bytes written do not count: the 256 kb listed follows the 256 x 256 size set below.
  Write("pic.png", std::string(5000, 'x'));
  // 3 + 3082 + 4 = 3089 bytes, which prints as 3 kb, the fraction cut off.
  Write("big.xml", "<a>" + std::string(3 * 1024 + 10, 'x') + "</a>");
  Write("small.xml", "<a/>");
  CTextureResource* picture = Cache().GetTexture("pic.png");
  picture->Width = 256;
  picture->Height = 256;
  CXMLResource* big = Cache().GetXML("big.xml");
  // The second request leaves big.xml with 2 references.
  Cache().GetXML("big.xml");
  // Released at once, yet still listed with 0 references.
  Cache().GetXML("small.xml")->Release();

  testing::internal::CaptureStderr();
  Cache().PrintStatistics();
  // Sorted by size: 0, 3, then 256 kb. The total matches the listed whole kilobytes, 259 / 1024 =
  // 0.25293 mb, not the exact byte count.
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Resource: small.xml.\nSize: 0kb. Refs: 0\n"
            "Resource: big.xml.\nSize: 3kb. Refs: 2\n"
            "Resource: pic.png.\nSize: 256kb. Refs: 1\n" +
                std::string(43, '-') + "\nTotal size: 0.25293mb\n");
  picture->Release();
  big->Release();
  big->Release();
}

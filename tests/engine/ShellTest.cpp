/*
 * Tests OpenLink, which passes only plain http or https links to an xdg-open found on PATH. The
 * first test empties PATH and checks that each refused link prints a notice. The second puts a
 * script named xdg-open on PATH that records its arguments. The test reads them back to see that
 * the link arrived whole.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <thread>

#include "support/TempFolder.h"
#include "platform/Shell.h"

using namespace ZEP;
namespace fs = std::filesystem;

TEST(OpenLink, RefusesAnythingButPlainWebLinks) {
  zeptest::TempFolder bin;
  zeptest::ScopedEnv path("PATH", bin.Path);  // no handler at all: nothing can be started
  // Each entry breaks one rule: a wrong or missing scheme, a leading space or dash, a line break
  // or control bytes inside, or a single slash after the colon.
  const char* refused[] = {"",
                           "ftp://example.org/",
                           "file:///etc/passwd",
                           "javascript:alert(1)",
                           "httpx://example.org",
                           " https://example.org",
                           "-https://example.org",
                           "https://example.org/\nsecond line",
                           "https://example.org/\x1b[31m",
                           "http:/example.org"};
  for (const char* link : refused) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(platform::OpenLink(link)) << link;
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty()) << "a refusal is noticed: " << link;
  }
  // Accepted, but without xdg-open it quietly fails.
  testing::internal::CaptureStderr();
  // The scheme is compared without regard to case.
  EXPECT_FALSE(platform::OpenLink("HTTPS://example.org/"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(OpenLink, HandsTheLinkToXdgOpenAsOneArgumentWithoutAShell) {
  zeptest::TempFolder bin;
  std::string out = bin / "arguments.txt";
  // The script writes the argument count, then each argument followed by "|". It writes to a .tmp
  // file and renames it, so the polling loop never reads a half-written file.
  zeptest::WriteText(bin / "xdg-open", "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"" + out + ".tmp\"\nmv \"" + out +
                                            ".tmp\" \"" + out + "\"\n");
  chmod((bin / "xdg-open").c_str(), 0755);
  zeptest::ScopedEnv path("PATH", bin.Path + ":/usr/bin:/bin");

  // The link holds spaces, $(...), backticks and quotes. If any shell expanded it, touch would
  // create the pwned file.
  const std::string link = "http://example.org/a b?x=$(touch " + bin.Path + "/pwned);y=`id`&z='q'";
  ASSERT_TRUE(platform::OpenLink(link));
  // The handler is not waited for; wait here for the file it writes (bounded).
  for (int i = 0; i < 500 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // "1|" shows exactly one argument was passed, and the text after it shows the link arrived byte
  // for byte.
  EXPECT_EQ(zeptest::ReadText(out), "1|" + link + "|");
  EXPECT_FALSE(fs::exists(bin / "pwned"));
}

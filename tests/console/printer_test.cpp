// The printer through the real print spooler: a private CUPS scheduler with a file-backed
// queue (harness/spooler.hpp) receives exactly the bytes the program hands to lp.
#include "console/printer.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "console/files.hpp"
#include "harness/session.hpp"
#include "harness/spooler.hpp"
#include "tasks/printing.hpp"
#include "tree/node.hpp"

namespace {

namespace fs = std::filesystem;
using harness::PrivateSpooler;
using harness::ScopedEnv;
using harness::Succeeds;

// Builds a two-premise proof by hand, prints it through the private queue and compares what
// arrived with the text the program meant to send.
TEST_F(PrivateSpooler, APrintedProofArrivesAsUtf8Text) {
  EXPECT_FALSE(console::PrinterReady());  // a scheduler without destinations
  AddQueue("capture", true);
  ASSERT_TRUE(console::PrinterReady());

  tree::ProofState proof;
  tree::ProofNode* root = tree::NewTaskNode(proof);
  root->text = harness::T("A,B├A&B");
  tree::MakeRoot(*root);
  root->ruleName = harness::T("├&");
  root->premiseCount = 2;
  for (int k = 1; k <= 2; ++k) {
    tree::ProofNode* p = tree::NewPremise(proof, *root, k, harness::T(k == 1 ? "A,B├A" : "A,B├B"));
    p->ruleName = harness::T("Ax");
    p->proved = true;
  }
  root->proved = true;
  fs::path work = dir_ / "work";
  fs::create_directory(work);
  // An otherwise empty folder takes the program's files, so the check at the end can tell whether
  // printing left one behind.
  console::SetFileFolder(work);
  const console::PrintJobResult result = tasks::PrintToPrinter(*root);
  ASSERT_TRUE(result.ok) << result.reason;
  const std::string expected = console::PrinterText(tasks::Printout(*root));
  console::SetFileFolder({});
  EXPECT_EQ(Arrived("capture"), expected);
  // The expected text comes from the same printout code, so this literal guards its content. Two
  // sequents of 5 characters and a gap of 2 make 12, and 68 blanks fill the line to 80 columns.
  EXPECT_NE(expected.find("A,B\u251cA  A,B\u251cB" + std::string(68, ' ') + "\n"),
            std::string::npos);
  EXPECT_TRUE(fs::is_empty(work));  // the scratch file is gone
}

TEST_F(PrivateSpooler, OnlyADefaultDestinationThatAcceptsJobsIsReady) {
  AddQueue("other", false);
  EXPECT_FALSE(console::PrinterReady());
  AddQueue("capture", true);
  // The queue stays the default destination but takes no jobs, which must count as not ready.
  ASSERT_TRUE(Succeeds("cupsreject capture"));
  EXPECT_FALSE(console::PrinterReady());
  // Sending does not depend on asking PrinterReady first: the refusal comes back in the result,
  // with the queue's name in the reason.
  const console::PrintJobResult refused = console::SendToPrinter("A\r\n");
  EXPECT_FALSE(refused.ok);
  EXPECT_NE(refused.reason.find("capture"), std::string::npos) << refused.reason;
  ASSERT_TRUE(Succeeds("cupsaccept capture"));
  EXPECT_TRUE(console::PrinterReady());
}

TEST(Printer, WithoutASpoolerNothingIsReadyAndNothingPrints) {
  {
    // The inner block ends this setting before the PATH case, so the two causes are tested apart.
    ScopedEnv server("CUPS_SERVER", "/nonexistent/turnstile/cups.sock");
    EXPECT_FALSE(console::PrinterReady());
    EXPECT_FALSE(console::SendToPrinter("A\r\n").ok);
  }
  // With no lp on the path the failure comes from starting the command, and the reason has to say
  // so.
  ScopedEnv path("PATH", "/nonexistent");
  EXPECT_FALSE(console::PrinterReady());
  const console::PrintJobResult result = console::SendToPrinter("A\r\n");
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.reason.find("lp cannot be started"), std::string::npos) << result.reason;
}

TEST(Printer, AnLpThatStopsBeforeReadingIsReportedWithItsReason) {
  // mkdtemp writes the final name over the X characters, so this must be a writable array and not
  // a pointer to a literal.
  char pattern[] = "/tmp/turnstile-lp-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const fs::path dir = pattern;
  harness::WriteBytes(dir / "lp", "#!/bin/sh\necho 'lp: the queue has gone away' >&2\nexit 3\n");
  fs::permissions(dir / "lp", fs::perms(0755));
  // The stub's folder comes first, so it is found ahead of a real lp in the system folders.
  ScopedEnv path("PATH", dir.string() + ":/usr/bin:/bin");
  // Far more than a pipe holds: the program must see the broken pipe, not die of it.
  const console::PrintJobResult result = console::SendToPrinter(std::string(1 << 22, 'A'));
  EXPECT_FALSE(result.ok);
  // The reason is what the stub wrote to standard error, without its line feed.
  EXPECT_EQ(result.reason, "lp: the queue has gone away");
  fs::remove_all(dir);
}

TEST(Printer, TheSpoolerGetsUtf8WithLineFeeds) {
  // CR LF becomes a single line feed, the empty line survives, and an unfinished last line gets no
  // line feed added.
  EXPECT_EQ(console::PrinterText(harness::Cp("A»B├C\r\n\r\nlast")), "A»B├C\n\nlast");
  EXPECT_EQ(console::PrinterText("a\nb\n"), "a\nb\n");
  EXPECT_EQ(console::PrinterText(""), "");
}

}  // namespace

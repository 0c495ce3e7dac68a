/*
 * Tests LinkOpener's URL filter and the way it starts a browser. isOpenable accepts http and https
 * addresses that have a non-empty host. open refuses every other link. For accepted links, a
 * StubBrowser records each run's argument count and arguments, so the tests can check that the URL
 * arrives as a single unchanged argument. Further tests check that no child process is left behind
 * for the test process to reap, and that open fails when no browser is on PATH.
 */
#include <gtest/gtest.h>

#include "screens/links/LinkOpener.h"
#include "screens/support/StubBrowser.h"

#include <set>
#include <sys/wait.h>

namespace lullspan::test::LinkOpenerTest
{
namespace
{
TEST (LinkOpener, OnlyWebPagesWithAHostAreOpenable)
{
    struct Case
    {
        const char* url;
        bool openable;
    };
    // Scheme matching ignores case, and user info, ports and IPv6 literals pass. Shell characters
    // in the path do not affect the filter. Other schemes, bare paths, missing or empty hosts,
    // spaces and leading whitespace are refused.
    const Case cases[] {
        { "http://example.com", true },
        { "https://www.example.com/path?a=1&b=2#top", true },
        { "HTTPS://EXAMPLE.COM/", true },
        { "https://user@example.com:8443/x", true },
        { "https://[::1]:8080/", true },
        { "https://example.com/$(touch pwned)`id`\"'\n;rm -rf ~", true },
        { "file:///etc/passwd", false },
        { "file://localhost/usr/bin/xterm", false },
        { "javascript:alert(1)", false },
        { "mailto:someone@example.com", false },
        { "/usr/bin/xterm", false },
        { "~/evil.sh", false },
        { "C:\\Windows\\calc.exe", false },
        { "example.com", false },
        { "", false },
        { "https:", false },
        { "https:/example.com", false },
        { "https://", false },
        { "https:///path", false },
        { "https://:80/", false },
        { "https://user@/", false },
        { "https://exa mple.com/", false },
        { " https://example.com", false },
        { "ftp://example.com/", false },
        { "data:text/html,<script>", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (LinkOpener::isOpenable (c.url), c.openable) << c.url;
}

// The URL reaches the browser as one argument, byte for byte, whatever
// shell syntax it holds; refused links start nothing.
TEST (LinkOpener, AcceptedLinksReachTheBrowserAsOneArgument)
{
    StubBrowser browser;
    const juce::String accepted[] {
        "https://example.com/",
        "http://example.com/a?q=$(touch /tmp/lullspan-pwned)",
        "https://example.com/`id`/'single'/\"double\"",
        "https://example.com/line\nbreak;ls|cat>x&&y",
        "https://example.com/%20space%0a $HOME *",
    };
    const juce::String refused[] { "file:///bin/sh", "javascript:alert(1)", "mailto:a@b.c", "/usr/bin/xterm",
                                   "xterm", "$(touch /tmp/lullspan-pwned)" };

    // Refused links run first, so any run the stub records can only come from the accepted list.
    for (const auto& url : refused)
        EXPECT_FALSE (LinkOpener::open (url)) << url;
    for (const auto& url : accepted)
        EXPECT_TRUE (LinkOpener::open (url)) << url;

    const auto runs = browser.waitForRuns (juce::numElementsInArray (accepted));
    ASSERT_EQ (runs.size(), juce::numElementsInArray (accepted));
    // The URLs are compared as a set, so the order of the runs is not checked.
    std::set<juce::String> seen;
    for (const auto& run : runs)
    {
        // Each run holds the argument count and then the arguments, so a URL split by a shell
        // would show a count above 1.
        ASSERT_EQ (run.size(), 2) << run.joinIntoString ("|");
        EXPECT_EQ (run[0], "1"); // one argument
        seen.insert (run[1]);
    }
    EXPECT_EQ (seen, std::set<juce::String> (std::begin (accepted), std::end (accepted)));
    // The command substitution inside one of the accepted URLs must not have run.
    EXPECT_FALSE (juce::File ("/tmp/lullspan-pwned").exists());
}

// The browser runs as init's child, not the host's: nothing is left for the
// host to reap.
TEST (LinkOpener, LeavesNoChildOfTheHostBehind)
{
    StubBrowser browser;
    ASSERT_TRUE (LinkOpener::open ("https://example.com/"));
    ASSERT_EQ (browser.waitForRuns (1).size(), 1);
    int status = 0;
    // errno is cleared so that ECHILD can only come from this waitpid call, which reports no
    // children of any kind.
    errno = 0;
    EXPECT_EQ (::waitpid (-1, &status, WNOHANG), -1);
    EXPECT_EQ (errno, ECHILD);
}

TEST (LinkOpener, WithoutABrowserOnThePathNothingOpens)
{
    // PATH is saved and then restored so that later tests still find a browser.
    const char* old = std::getenv ("PATH");
    const juce::String oldPath = old != nullptr ? old : "";
    ::setenv ("PATH", "/nonexistent-lullspan-dir", 1);
    EXPECT_FALSE (LinkOpener::open ("https://example.com/"));
    ::setenv ("PATH", oldPath.toRawUTF8(), 1);
}
} // namespace
} // namespace lullspan::test::LinkOpenerTest

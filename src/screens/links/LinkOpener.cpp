/*
 * Decides whether a URL may be opened and opens only those it accepts. A URL passes when it has an
 * http or https scheme followed by "//" and a host free of spaces and control characters. On Linux
 * the file "xdg-open" is looked up on PATH and run through a double fork. The grandchild drops the
 * host's signals, input and descriptors before exec, and the host waits only for the short-lived
 * middle process. Other platforms hand the URL to JUCE's browser launch.
 */
#include "screens/links/LinkOpener.h"

#if JUCE_LINUX
    #include <cerrno>
    #include <csignal>
    #include <fcntl.h>
    #include <string>
    #include <sys/syscall.h>
    #include <sys/wait.h>
    #include <unistd.h>
    #include <vector>

extern char** environ;
#endif

namespace lullspan::LinkOpener
{
namespace
{
    // The host of "scheme://[user@]host[:port][/...]", or empty.
    juce::String hostOf (const juce::String& afterSlashes)
    {
        // The authority ends at the first "/", "?" or "#", whichever comes first.
        auto authority = afterSlashes.upToFirstOccurrenceOf ("/", false, false)
                             .upToFirstOccurrenceOf ("?", false, false)
                             .upToFirstOccurrenceOf ("#", false, false);
        // Everything up to the last "@" is user information, so "a@b@host" gives "host".
        if (authority.containsChar ('@'))
            authority = authority.fromLastOccurrenceOf ("@", false, false);
        // A bracketed IPv6 host keeps what lies between the brackets: "[::1]:80" gives "::1".
        if (authority.startsWithChar ('['))
            return authority.upToFirstOccurrenceOf ("]", false, false).substring (1);
        return authority.upToFirstOccurrenceOf (":", false, false);
    }

    bool isHostText (const juce::String& host)
    {
        if (host.isEmpty())
            return false;
        for (auto p = host.getCharPointer(); ! p.isEmpty();)
        {
            const auto c = p.getAndAdvance();
            // Any space, control character or DEL rejects the host.
            if (c <= ' ' || c == 0x7f)
                return false;
        }
        return true;
    }

#if JUCE_LINUX
    // The program's file on PATH, or empty.
    std::string findOnPath (const char* program)
    {
        const char* path = std::getenv ("PATH");
        // With no PATH set, the usual system directories are searched.
        const auto dirs = juce::StringArray::fromTokens (path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin", ":", "");
        for (const auto& dir : dirs)
        {
            // Relative PATH entries are resolved against the current working directory.
            const auto candidate = juce::File::isAbsolutePath (dir) ? juce::File (dir).getChildFile (program)
                                                                     : juce::File::getCurrentWorkingDirectory()
                                                                           .getChildFile (dir)
                                                                           .getChildFile (program);
            const auto file = candidate.getFullPathName().toStdString();
            // Only an existing file that this process may execute counts.
            if (candidate.existsAsFile() && ::access (file.c_str(), X_OK) == 0)
                return file;
        }
        return {};
    }

    // In the launched process, before exec: only async-signal-safe calls.
    [[noreturn]] void execDetached (const char* file, char* const* argv, long maxDescriptor)
    {
        ::setsid();

        sigset_t none;
        // The mask and ignored signals survive exec, so they are cleared to keep the browser from
        // inheriting the host's blocked or ignored signals.
        sigemptyset (&none);
        ::sigprocmask (SIG_SETMASK, &none, nullptr);
        struct sigaction defaults = {};
        defaults.sa_handler = SIG_DFL;
        for (int sig = 1; sig < NSIG; ++sig)
            if (sig != SIGKILL && sig != SIGSTOP)
                ::sigaction (sig, &defaults, nullptr);

        // Nothing of the host's: no input, no open files or sockets.
        const int nullInput = ::open ("/dev/null", O_RDONLY);
        // Standard input is moved to /dev/null, and the extra descriptor is closed.
        if (nullInput > 0)
        {
            ::dup2 (nullInput, 0);
            ::close (nullInput);
        }
    #ifdef SYS_close_range
        // All descriptors from 3 up are closed in one call; where that call is missing or fails,
        // each descriptor below `maxDescriptor` is closed one by one.
        if (::syscall (SYS_close_range, 3u, ~0u, 0u) != 0)
    #endif
            for (long fd = 3; fd < maxDescriptor; ++fd)
                ::close (static_cast<int> (fd));

        ::execve (file, argv, environ);
        ::_exit (127);
    }

    // Runs the program with the arguments in a process of its own that is
    // not the host's child: the intermediate child starts it and ends at
    // once, so it is reaped here at once and the program is reaped by init.
    bool launchDetached (const std::string& file, const std::vector<std::string>& arguments)
    {
        // `argv` points into the caller's strings and ends with null, as `execve` needs.
        std::vector<char*> argv;
        for (const auto& a : arguments)
            argv.push_back (const_cast<char*> (a.c_str()));
        argv.push_back (nullptr);
        // Computed before forking, like `argv`, so the child does no allocation. The limit is
        // clamped so that -1 (no limit known) gives 64 and a huge limit gives 65536.
        const long maxDescriptor = juce::jlimit (64L, 65536L, ::sysconf (_SC_OPEN_MAX));

        const pid_t child = ::fork();
        if (child < 0)
            return false;
        if (child == 0)
        {
            // The middle process exits 0 once the grandchild exists and 1 when the second fork
            // fails.
            const pid_t grandchild = ::fork();
            if (grandchild == 0)
                execDetached (file.c_str(), argv.data(), maxDescriptor);
            ::_exit (grandchild < 0 ? 1 : 0);
        }

        int status = 0;
        pid_t waited;
        // The wait is retried when a signal interrupts it.
        do
            waited = ::waitpid (child, &status, 0);
        while (waited < 0 && errno == EINTR);

        if (waited < 0)
            return errno == ECHILD; // the host reaps its children itself
        return WIFEXITED (status) && WEXITSTATUS (status) == 0;
    }
#endif
} // namespace

bool isOpenable (const juce::String& url)
{
    const auto scheme = url.upToFirstOccurrenceOf (":", false, false);
    if (! (scheme.equalsIgnoreCase ("http") || scheme.equalsIgnoreCase ("https")))
        return false;
    const auto rest = url.substring (scheme.length() + 1);
    if (! rest.startsWith ("//"))
        return false;
    return isHostText (hostOf (rest.substring (2)));
}

bool open (const juce::String& url)
{
    if (! isOpenable (url))
        return false;
#if JUCE_LINUX
    const auto program = findOnPath ("xdg-open");
    if (program.empty())
        return false;
    // `argv[0]` is the program's name, and the URL is its only argument.
    return launchDetached (program, { "xdg-open", url.toStdString() });
#else
    // Any platform other than Linux hands the URL to JUCE's browser launch.
    return juce::URL (url).launchInDefaultBrowser();
#endif
}
} // namespace lullspan::LinkOpener

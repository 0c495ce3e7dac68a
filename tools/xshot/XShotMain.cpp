// lullspan_xshot: writes a PNG of a window of the X display: the one with
// the given id (decimal, as xdotool prints it), else the first whose name
// contains the given text; the root window for "-root".
//
//   lullspan_xshot <window id | name text | -root> <out.png>
//
// Exit codes: 0 written, 1 no such window, 2 usage or I/O error.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// The first viewable window, depth first, whose name contains the text.
Window findWindow (Display* display, Window window, const std::string& text)
{
    // A window with a matching name that is not viewable is passed over, but its children are
    // still searched.
    char* name = nullptr;
    if (XFetchName (display, window, &name) != 0 && name != nullptr)
    {
        const bool match = std::strstr (name, text.c_str()) != nullptr;
        XFree (name);
        XWindowAttributes attributes;
        if (match && XGetWindowAttributes (display, window, &attributes) != 0 && attributes.map_state == IsViewable)
            return window;
    }
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    // If the tree cannot be queried, this branch yields 0, meaning not found.
    if (XQueryTree (display, window, &root, &parent, &children, &count) == 0)
        return 0;
    Window found = 0;
    // The loop stops at the first child subtree that returns a window, so the earliest match in
    // depth-first order wins.
    for (unsigned int i = 0; i < count && found == 0; ++i)
        found = findWindow (display, children[i], text);
    if (children != nullptr)
        XFree (children);
    return found;
}

void putBigEndian (std::vector<unsigned char>& out, std::uint32_t value)
{
    // Most significant byte first, as PNG requires: 512 is written as 00 00 02 00.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back (static_cast<unsigned char> ((value >> shift) & 0xff));
}

void putChunk (std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& data)
{
    // A chunk is its data length, the four type letters, the data, then a CRC-32 over the type and
    // data only, which start marks.
    putBigEndian (out, static_cast<std::uint32_t> (data.size()));
    const auto start = out.size();
    out.insert (out.end(), type, type + 4);
    out.insert (out.end(), data.begin(), data.end());
    const auto crc = crc32 (0, out.data() + start, static_cast<uInt> (out.size() - start));
    putBigEndian (out, static_cast<std::uint32_t> (crc));
}

bool writePng (const char* path, int width, int height, const std::vector<unsigned char>& rgbRows)
{
    // compressBound sizes the buffer for the worst case so the output always fits; the whole image
    // becomes one zlib stream in a single IDAT chunk.
    std::vector<unsigned char> compressed (compressBound (static_cast<uLong> (rgbRows.size())));
    auto compressedSize = static_cast<uLongf> (compressed.size());
    if (compress (compressed.data(), &compressedSize, rgbRows.data(), static_cast<uLong> (rgbRows.size())) != Z_OK)
        return false;
    compressed.resize (compressedSize);

    // The eight-byte PNG signature.
    std::vector<unsigned char> png { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    std::vector<unsigned char> header;
    putBigEndian (header, static_cast<std::uint32_t> (width));
    putBigEndian (header, static_cast<std::uint32_t> (height));
    header.insert (header.end(), { 8, 2, 0, 0, 0 }); // 8-bit RGB, no interlace
    putChunk (png, "IHDR", header);
    putChunk (png, "IDAT", compressed);
    putChunk (png, "IEND", {});

    FILE* file = std::fopen (path, "wb");
    if (file == nullptr)
        return false;
    const bool ok = std::fwrite (png.data(), 1, png.size(), file) == png.size();
    // The fclose result is checked too, since buffered data may fail to reach the file only when
    // it is flushed.
    return std::fclose (file) == 0 && ok;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf (stderr, "usage: lullspan_xshot <window id | name text | -root> <out.png>\n");
        return 2;
    }
    Display* display = XOpenDisplay (nullptr);
    if (display == nullptr)
    {
        std::fprintf (stderr, "lullspan_xshot: cannot open the display\n");
        return 2;
    }
    const std::string text (argv[1]);
    const Window root = DefaultRootWindow (display);
    // All-digit text is a decimal id; "-root" is tested first in the choice below, so it never
    // goes to the name search.
    const bool isId = ! text.empty() && text.find_first_not_of ("0123456789") == std::string::npos;
    const Window window = text == "-root" ? root
                          : isId          ? static_cast<Window> (std::stoul (text))
                                          : findWindow (display, root, text);
    // 0 stands for no window: findWindow returns it when nothing matches, and an id of 0 lands
    // here too.
    if (window == 0)
    {
        std::fprintf (stderr, "lullspan_xshot: no window named like \"%s\"\n", argv[1]);
        XCloseDisplay (display);
        return 1;
    }
    XWindowAttributes attributes;
    XGetWindowAttributes (display, window, &attributes);
    XImage* image = XGetImage (display, window, 0, 0, static_cast<unsigned int> (attributes.width),
                               static_cast<unsigned int> (attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr)
    {
        std::fprintf (stderr, "lullspan_xshot: the window's pixels cannot be read\n");
        XCloseDisplay (display);
        return 2;
    }
    const int w = attributes.width, h = attributes.height;
    std::vector<unsigned char> rows;
    // Each row holds one filter byte and three bytes per pixel, which is what the reservation
    // counts.
    rows.reserve (static_cast<size_t> (h) * (static_cast<size_t> (w) * 3 + 1));
    for (int y = 0; y < h; ++y)
    {
        rows.push_back (0); // no filter
        for (int x = 0; x < w; ++x)
        {
            const unsigned long pixel = XGetPixel (image, x, y);
            // Each channel is masked out of the pixel value and shifted down to one byte, in red,
            // green, blue order.
            rows.push_back (static_cast<unsigned char> ((pixel & image->red_mask) >> 16));
            rows.push_back (static_cast<unsigned char> ((pixel & image->green_mask) >> 8));
            rows.push_back (static_cast<unsigned char> (pixel & image->blue_mask));
        }
    }
    // The image and display are freed before writing, so the write-failure path has nothing left
    // to release.
    XDestroyImage (image);
    XCloseDisplay (display);
    if (! writePng (argv[2], w, h, rows))
    {
        std::fprintf (stderr, "lullspan_xshot: cannot write %s\n", argv[2]);
        return 2;
    }
    return 0;
}

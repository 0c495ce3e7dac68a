#pragma once

#include "core/product/EmbeddedResource.h"

// Small SVG images for the image and element tests, as embedded records.
namespace lullspan::test
{
#define LULLSPAN_TEST_SVG(function, fileName, text)                                        \
    inline const EmbeddedResource& function()                                              \
    {                                                                                      \
        static const char data[] = text;                                                   \
        static const EmbeddedResource record { fileName, data, (int) sizeof (data) - 1 }; \
        return record;                                                                     \
    }

// One colour: an opaque square, a half-transparent square with a plain
// stroke, on a 20 x 10 canvas.
LULLSPAN_TEST_SVG (oneColourSvg, "one.1a.svg",
                   "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\" viewBox=\"0 0 20 10\">"
                   "<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" fill=\"#000000\"/>"
                   "<rect x=\"11\" y=\"1\" width=\"8\" height=\"8\" fill=\"#000000\" fill-opacity=\"0.5\" "
                   "stroke=\"#000000\" stroke-width=\"1\"/></svg>")

// Eight colours: a pure red square left, a pure blue square right.
LULLSPAN_TEST_SVG (redBlueSvg, "redblue.8a.svg",
                   "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\" viewBox=\"0 0 20 10\">"
                   "<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" fill=\"#ff0000\"/>"
                   "<rect x=\"10\" y=\"0\" width=\"10\" height=\"10\" fill=\"#0000ff\"/></svg>")

// A three-stop gradient fill with a gradient stroke.
LULLSPAN_TEST_SVG (gradientSvg, "gradient.8.svg",
                   "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30\" height=\"10\" viewBox=\"0 0 30 10\">"
                   "<defs><linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"30\" y2=\"0\" gradientUnits=\"userSpaceOnUse\">"
                   "<stop offset=\"0\" stop-color=\"#ff0000\"/><stop offset=\"0.5\" stop-color=\"#00ff00\"/>"
                   "<stop offset=\"1\" stop-color=\"#0000ff\"/></linearGradient></defs>"
                   "<rect x=\"1\" y=\"1\" width=\"28\" height=\"8\" fill=\"url(#g)\" stroke=\"url(#g)\"/></svg>")

// Marked opaque, with a title; an 8 x 6 image in a 12 x 6 area whose drawn
// part starts at x 2.
LULLSPAN_TEST_SVG (opaqueSvg, "opaque.svg",
                   "<svg xmlns=\"http://www.w3.org/2000/svg\" bwMarkAsOpaque=\"yes\" title=\"Opaque\" width=\"12\" "
                   "height=\"6\" viewBox=\"0 0 12 6\"><rect x=\"2\" y=\"0\" width=\"8\" height=\"6\" fill=\"#808080\"/></svg>")

// A handle-like eight-colour image: a white ring (slot 7) around a blue
// core (slot 1) on an 18 x 18 canvas.
LULLSPAN_TEST_SVG (handleSvg, "handle.8a.svg",
                   "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"18\" height=\"18\" viewBox=\"0 0 18 18\">"
                   "<circle cx=\"9\" cy=\"9\" r=\"8\" fill=\"#ffffff\"/><circle cx=\"9\" cy=\"9\" r=\"5\" fill=\"#0000ff\"/></svg>")

// Not an SVG document.
LULLSPAN_TEST_SVG (brokenSvg, "broken.1.svg", "<svg width=\"10\" <rect></svg")

#undef LULLSPAN_TEST_SVG
} // namespace lullspan::test

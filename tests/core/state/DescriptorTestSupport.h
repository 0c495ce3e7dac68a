/*
 * Provides TextTranscoder, a ValueVisitor for descriptor tests that can write each primitive out
 * as text, read values back in, or both. Values are keyed by the dotted path of member names
 * leading to them. transcodeMember pushes the member name before handing the member to its type's
 * transcode and pops it after, so path() names the member being visited. Class and projection
 * visits return this same visitor, so nested members extend one path. Each primitive, class start
 * and end, and projection is logged in events, so tests can check call order.
 */
#pragma once

#include "core/state/descriptors/ComplexTypeDescriptor.h"
#include "core/state/descriptors/DiverseTypeDescriptor.h"
#include "core/state/descriptors/PrimitiveTypeDescriptor.h"
#include "core/state/descriptors/ValueVisitor.h"
#include "core/state/descriptors/VariableDescriptor.h"

#include <juce_core/juce_core.h>

#include <map>
#include <string>
#include <vector>

namespace lullspan::test
{
// A transcoder that writes primitives as texts into `texts` (taking values
// out) and/or reads them back from `texts` (putting values in), keyed by the
// member path, and records the order of its calls.
class TextTranscoder final : public ValueVisitor
{
public:
    TextTranscoder (bool takesOut, bool putsIn) : takes (takesOut), puts (putsIn) {}

    ServiceProvider* getServiceProvider() const override { return nullptr; }
    // Taking and putting are reported separately through the two flags, never as one combined
    // pass.
    bool takesAndPutsValues() const override { return false; }
    bool takesValuesOut() const override { return takes; }
    bool putsValuesIn() const override { return puts; }

    void transcodePrimitive (const PrimitiveTypeDescriptor& descriptor, void* value) override
    {
        events.push_back ("primitive " + descriptor.getTypeName().toStdString() + " " + path());
        // When taking, the new text replaces any earlier one for the same path.
        if (takes)
            texts[path()] = descriptor.valueToString (value).toStdString();
        if (puts)
        {
            // A var for the path is read first and the text only as a fallback; with neither, the
            // value is left as it is.
            const auto var = vars.find (path());
            const auto found = texts.find (path());
            if (var != vars.end())
                descriptor.valueFromVar (var->second, value);
            else if (found != texts.end())
                descriptor.valueFromString (juce::String (found->second), value);
        }
    }

    ValueVisitor* beginClass (const ComplexTypeDescriptor& descriptor, void*) override
    {
        events.push_back ("begin " + descriptor.getTypeName().toStdString());
        return this;
    }

    void transcodeMember (const VariableDescriptor& member, void* memberObject) override
    {
        names.push_back (member.getName().toStdString());
        member.getType().transcode (*this, memberObject);
        names.pop_back();
    }

    void endClass (const ComplexTypeDescriptor& descriptor, void*, ValueVisitor*) override
    {
        events.push_back ("end " + descriptor.getTypeName().toStdString());
    }

    ValueVisitor* beginProjection (const DiverseTypeDescriptor& descriptor, void*) override
    {
        events.push_back ("projection " + descriptor.getTypeName().toStdString());
        return this;
    }

    void transcodeProjected (const PrimitiveTypeDescriptor& primitive, void* value) override
    {
        // Hands projected values to the primitive's own transcode with this same visitor.
        primitive.transcode (*this, value);
    }

    void endProjection (const DiverseTypeDescriptor&, void*, ValueVisitor*) override {}

    std::map<std::string, std::string> texts;
    std::map<std::string, juce::var> vars; // read in preference to texts
    std::vector<std::string> events;

private:
    // Joins member names with dots: names item and level give item.level, and with no names the
    // path is empty.
    std::string path() const
    {
        std::string p;
        for (const auto& n : names)
            p += (p.empty() ? "" : ".") + n;
        return p;
    }

    bool takes, puts;
    std::vector<std::string> names;
};
} // namespace lullspan::test

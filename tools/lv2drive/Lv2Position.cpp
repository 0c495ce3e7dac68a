/*
 * Supplies the host's URID mapping and a writer that fills a control-input buffer with atom
 * events. UridTable hands out map and unmap functions whose handle is the table itself, so the
 * forge and the plug-in both number URIs through the same table. SequenceWriter forges into a byte
 * buffer owned by its caller: clear opens a sequence at the buffer's start, and each write method
 * appends one event at frame 0 to it.
 */
#include "lv2drive/Lv2Position.h"

#include <lv2/patch/patch.h>
#include <lv2/time/time.h>

#include <cstring>

namespace lullspan::lv2drive
{
UridTable::UridTable()
{
    // The lambdas capture nothing, so they convert to plain C function pointers; because handle
    // points at this, copying or moving a UridTable leaves the copy's features calling back into
    // the original.
    mapFeature.handle = this;
    mapFeature.map = [] (LV2_URID_Map_Handle handle, const char* uri)
    { return static_cast<UridTable*> (handle)->map (uri); };
    unmapFeature.handle = this;
    unmapFeature.unmap = [] (LV2_URID_Unmap_Handle handle, LV2_URID urid)
    {
        return static_cast<UridTable*> (handle)->unmap (urid);
    };
}

// A linear search; ids are index + 1, so 0 is never handed out: the first new URI gets 1, the
// second 2, and asking for the first again returns 1.
LV2_URID UridTable::map (const char* uri)
{
    for (size_t i = 0; i < uris.size(); ++i)
        if (uris[i] == uri)
            return (LV2_URID) (i + 1);
    uris.emplace_back (uri);
    return (LV2_URID) uris.size();
}

const char* UridTable::unmap (LV2_URID urid) const
{
    // Id 0 or any id above the count gives null.
    return urid >= 1 && urid <= uris.size() ? uris[urid - 1].c_str() : nullptr;
}

SequenceWriter::SequenceWriter (UridTable& u, std::vector<uint8_t>& b) : urids (u), buffer (b)
{
    // Maps the forge's atom type URIs through this table at once.
    lv2_atom_forge_init (&forge, &urids.mapFeature);
}

void SequenceWriter::clear()
{
    // The constructor sets no buffer, so clear must run before the first write; it rewinds to the
    // buffer's start and drops anything written since the last clear.
    lv2_atom_forge_set_buffer (&forge, buffer.data(), buffer.size());
    lv2_atom_forge_sequence_head (&forge, &sequenceFrame, 0);
}

void SequenceWriter::writePosition (const Transport& t)
{
    LV2_Atom_Forge_Frame frame;
    // Every event is stamped at frame 0, the start of the block.
    lv2_atom_forge_frame_time (&forge, 0);
    lv2_atom_forge_object (&forge, &frame, 0, urids.map (LV2_TIME__Position));
    lv2_atom_forge_key (&forge, urids.map (LV2_TIME__frame));
    lv2_atom_forge_long (&forge, t.frame);
    lv2_atom_forge_key (&forge, urids.map (LV2_TIME__speed));
    lv2_atom_forge_float (&forge, t.rolling ? 1.0f : 0.0f);
    lv2_atom_forge_key (&forge, urids.map (LV2_TIME__bar));
    lv2_atom_forge_long (&forge, t.bar);
    lv2_atom_forge_key (&forge, urids.map (LV2_TIME__barBeat));
    lv2_atom_forge_float (&forge, (float) t.barBeat);
    lv2_atom_forge_key (&forge, urids.map (LV2_TIME__beatUnit));
    lv2_atom_forge_int (&forge, t.beatUnit);
    lv2_atom_forge_key (&forge, urids.map (LV2_TIME__beatsPerBar));
    lv2_atom_forge_float (&forge, (float) t.beatsPerBar);
    lv2_atom_forge_key (&forge, urids.map (LV2_TIME__beatsPerMinute));
    lv2_atom_forge_float (&forge, (float) t.beatsPerMinute);
    lv2_atom_forge_pop (&forge, &frame);
}

void SequenceWriter::writeParameter (const std::string& propertyUri, float value)
{
    LV2_Atom_Forge_Frame frame;
    lv2_atom_forge_frame_time (&forge, 0);
    lv2_atom_forge_object (&forge, &frame, 0, urids.map (LV2_PATCH__Set));
    lv2_atom_forge_key (&forge, urids.map (LV2_PATCH__property));
    lv2_atom_forge_urid (&forge, urids.map (propertyUri.c_str()));
    lv2_atom_forge_key (&forge, urids.map (LV2_PATCH__value));
    lv2_atom_forge_float (&forge, value);
    lv2_atom_forge_pop (&forge, &frame);
}

void SequenceWriter::writeGet (const std::string& propertyUri)
{
    LV2_Atom_Forge_Frame frame;
    lv2_atom_forge_frame_time (&forge, 0);
    lv2_atom_forge_object (&forge, &frame, 0, urids.map (LV2_PATCH__Get));
    // With an empty URI the property key is left out, which is how a request for all properties is
    // written.
    if (! propertyUri.empty())
    {
        lv2_atom_forge_key (&forge, urids.map (LV2_PATCH__property));
        lv2_atom_forge_urid (&forge, urids.map (propertyUri.c_str()));
    }
    lv2_atom_forge_pop (&forge, &frame);
}
} // namespace lullspan::lv2drive

/*
 * Loads one LV2 plug-in from a bundle with dlopen, creates it through its C descriptor and drives
 * it one block at a time. Lv2Library::open must succeed before an Lv2Instance is built from it,
 * because the constructor dereferences the descriptor that open finds. Each instance wires fixed
 * port numbers to buffers it owns; runBlock lets the plug-in read the sequence the SequenceWriter
 * built in controlIn, then collects the patch:Set messages it left in controlOut. save and restore
 * carry a SavedState through the plug-in's state interface via the storeRecord and retrieveRecord
 * callbacks.
 */
#include "lv2drive/Lv2Instance.h"

#include <lv2/atom/util.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/patch/patch.h>

#include <dlfcn.h>

#include <cstring>

namespace lullspan::lv2drive
{
Lv2Library::~Lv2Library()
{
    if (handle != nullptr)
        dlclose (handle);
}

juce::Result Lv2Library::open (const juce::File& bundleDir, const juce::String& uri)
{
    bundle = bundleDir;
    const auto libraries = bundle.findChildFiles (juce::File::findFiles, false, "*.so");
    // Zero or several .so files both fail, so the library to load is never a guess.
    if (libraries.size() != 1)
        return juce::Result::fail (bundle.getFullPathName() + " does not hold exactly one plug-in library");
    handle = dlopen (libraries.getFirst().getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        return juce::Result::fail ("cannot open " + libraries.getFirst().getFullPathName() + ": " + juce::String (dlerror()));
    const auto entry = reinterpret_cast<LV2_Descriptor_Function> (dlsym (handle, "lv2_descriptor"));
    if (entry == nullptr)
        return juce::Result::fail (libraries.getFirst().getFullPathName() + " exports no lv2_descriptor");
    // Asks for descriptors at index 0, 1, 2 and so on until entry returns null; when no URI
    // matches, descriptor is left null, so getDescriptor gives null after a failed open.
    for (uint32_t i = 0; (descriptor = entry (i)) != nullptr; ++i)
        if (uri == descriptor->URI)
            return juce::Result::ok();
    return juce::Result::fail (bundle.getFullPathName() + " has no plug-in " + uri);
}

const LV2UI_Descriptor* Lv2Library::getUiDescriptor() const
{
    // Only index 0 is asked for, so a library with several editors yields its first.
    const auto entry = reinterpret_cast<LV2UI_DescriptorFunction> (dlsym (handle, "lv2ui_descriptor"));
    return entry != nullptr ? entry (0) : nullptr;
}

// The initializer list relies on the header's member order: descriptor comes before
// propertyPrefix, and urids and controlIn come before events, which binds to both.
Lv2Instance::Lv2Instance (const Lv2Library& library, UridTable& u)
    : descriptor (library.getDescriptor()),
      urids (u),
      propertyPrefix (juce::String (descriptor->URI) + ":"),
      controlIn (65536),
      controlOut (65536),
      events (urids, controlIn)
{
    // The list ends with a zeroed entry, and the maxBlock entry points at a member, so the pointer
    // handed over at instantiation stays valid as long as this object lives.
    options = { { LV2_OPTIONS_INSTANCE, 0, urids.map (LV2_BUF_SIZE__maxBlockLength), sizeof (int32_t),
                  urids.map (LV2_ATOM__Int), &maxBlock },
                { LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr } };
    const LV2_Feature mapFeature { LV2_URID__map, &urids.mapFeature };
    const LV2_Feature unmapFeature { LV2_URID__unmap, &urids.unmapFeature };
    const LV2_Feature optionsFeature { LV2_OPTIONS__options, options.data() };
    // This feature carries no data; its presence alone is the promise.
    const LV2_Feature boundedFeature { LV2_BUF_SIZE__boundedBlockLength, nullptr };
    const LV2_Feature* features[] { &mapFeature, &unmapFeature, &optionsFeature, &boundedFeature, nullptr };

    const auto bundlePath = juce::File::addTrailingSeparator (library.getBundle().getFullPathName());
    // When instantiate fails, no port is connected, isValid reports false and the destructor does
    // nothing.
    instance = descriptor->instantiate (descriptor, 48000.0, bundlePath.toRawUTF8(), features);
    if (instance == nullptr)
        return;
    // Ports 0 to 3 each get blockSize zeroed floats, so every block runs on silence.
    for (uint32_t port = 0; port < 4; ++port)
    {
        audio[port].assign (blockSize, 0.0f);
        descriptor->connect_port (instance, port, audio[port].data());
    }
    descriptor->connect_port (instance, 4, controlIn.data());
    descriptor->connect_port (instance, 5, controlOut.data());
    descriptor->connect_port (instance, 6, &latency);
    descriptor->connect_port (instance, 7, &freeWheeling);
    descriptor->connect_port (instance, 8, &enabled);
    if (descriptor->activate != nullptr)
        descriptor->activate (instance);
    // Opens an empty sequence in controlIn so the first runBlock reads a well-formed, empty event
    // list.
    events.clear();
}

Lv2Instance::~Lv2Instance()
{
    if (instance == nullptr)
        return;
    if (descriptor->deactivate != nullptr)
        descriptor->deactivate (instance);
    descriptor->cleanup (instance);
}

std::vector<std::pair<juce::String, float>> Lv2Instance::runBlock()
{
    // The notify buffer is reset before every run to an atom:Chunk whose size is its free capacity
    // (65536 - 8 = 65528 bytes), which tells the plug-in how much it may write and drops the
    // previous block's output.
    auto* out = reinterpret_cast<LV2_Atom*> (controlOut.data());
    out->type = urids.map (LV2_ATOM__Chunk);
    out->size = (uint32_t) (controlOut.size() - sizeof (LV2_Atom));
    descriptor->run (instance, blockSize);
    // Resets the writer to the start of controlIn, so events written after this call go into the
    // next block, not the one just run.
    events.clear();

    std::vector<std::pair<juce::String, float>> sent;
    const auto* sequence = reinterpret_cast<const LV2_Atom_Sequence*> (controlOut.data());
    // A plug-in that wrote no sequence yields an empty list.
    if (sequence->atom.type != urids.map (LV2_ATOM__Sequence))
        return sent;
    LV2_ATOM_SEQUENCE_FOREACH (sequence, event)
    {
        if (event->body.type != urids.map (LV2_ATOM__Object))
            continue;
        const auto* object = reinterpret_cast<const LV2_Atom_Object*> (&event->body);
        if (object->body.otype != urids.map (LV2_PATCH__Set))
            continue;
        const LV2_Atom* property = nullptr;
        const LV2_Atom* value = nullptr;
        lv2_atom_object_get (object, urids.map (LV2_PATCH__property), &property, urids.map (LV2_PATCH__value), &value, 0);
        // Messages with a property that is not a URID or a value that is not a Float are skipped
        // without notice.
        if (property == nullptr || value == nullptr || property->type != urids.map (LV2_ATOM__URID)
            || value->type != urids.map (LV2_ATOM__Float))
            continue;
        const juce::String uri (urids.unmap (reinterpret_cast<const LV2_Atom_URID*> (property)->body));
        // "<URI>:p8" becomes "p8"; a URI outside the plug-in's prefix is kept whole.
        sent.emplace_back (uri.startsWith (propertyPrefix) ? uri.substring (propertyPrefix.length()) : uri,
                           reinterpret_cast<const LV2_Atom_Float*> (value)->body);
    }
    return sent;
}

namespace
{
LV2_State_Status storeRecord (LV2_State_Handle handle, uint32_t key, const void* value, size_t size, uint32_t type,
                              uint32_t flags)
{
    // operator[] creates the record or overwrites it, so a key stored twice keeps its last value.
    auto& record = static_cast<SavedState*> (handle)->records[key];
    const auto* bytes = static_cast<const uint8_t*> (value);
    // The bytes are copied, so the plug-in's own buffer need not outlive the call.
    record.value.assign (bytes, bytes + size);
    record.type = type;
    record.flags = flags;
    return LV2_STATE_SUCCESS;
}

const void* retrieveRecord (LV2_State_Handle handle, uint32_t key, size_t* size, uint32_t* type, uint32_t* flags)
{
    const auto& records = static_cast<const SavedState*> (handle)->records;
    const auto found = records.find (key);
    // An unknown key returns null and leaves size, type and flags untouched.
    if (found == records.end())
        return nullptr;
    *size = found->second.value.size();
    *type = found->second.type;
    *flags = found->second.flags;
    // The pointer refers to storage inside the map and stays valid only while the SavedState is
    // not changed.
    return found->second.value.data();
}

const LV2_State_Interface* stateInterfaceOf (const LV2_Descriptor* descriptor)
{
    if (descriptor->extension_data == nullptr)
        return nullptr;
    return static_cast<const LV2_State_Interface*> (descriptor->extension_data (LV2_STATE__interface));
}
} // namespace

juce::Result Lv2Instance::save (SavedState& state)
{
    const auto* interface = stateInterfaceOf (descriptor);
    if (interface == nullptr || interface->save == nullptr)
        return juce::Result::fail ("the plug-in has no state interface");
    // Cleared first so records from an earlier save into the same object never mix with this one.
    state.records.clear();
    const LV2_Feature* features[] { nullptr };
    if (interface->save (instance, storeRecord, &state, LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE, features)
        != LV2_STATE_SUCCESS)
        return juce::Result::fail ("the plug-in did not save its state");
    // An empty record set counts as failure, even though the plug-in reported success.
    if (state.records.empty())
        return juce::Result::fail ("the plug-in saved an empty state");
    return juce::Result::ok();
}

juce::Result Lv2Instance::restore (const SavedState& state)
{
    const auto* interface = stateInterfaceOf (descriptor);
    if (interface == nullptr || interface->restore == nullptr)
        return juce::Result::fail ("the plug-in has no state interface");
    const LV2_Feature* features[] { nullptr };
    // The handle type is non-const, but retrieveRecord only reads through it.
    if (interface->restore (instance, retrieveRecord, const_cast<SavedState*> (&state), 0, features)
        != LV2_STATE_SUCCESS)
        return juce::Result::fail ("the plug-in did not restore its state");
    return juce::Result::ok();
}
} // namespace lullspan::lv2drive

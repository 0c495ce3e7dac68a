#pragma once

#include "core/documents/loaders/PluginStateTransmitter.h"

namespace lullspan
{

/** The binary tree stream: accepted when the chunk starts with the state's
    type name and a NUL byte. */
class PluginStateTransmitter::BinaryLoader final : public PluginStateLoader
{
public:
    BinaryLoader (PluginStateTransmitter& owner, juce::String stateTypeName);

    bool canLoad (const Request& request) override;
    Result load (const Request& request) override;

private:
    PluginStateTransmitter& transmitter;
    const juce::String typeName;
};

/** An empty chunk (no data, or data of size 0): the default state. */
class PluginStateTransmitter::NullLoader final : public PluginStateLoader
{
public:
    explicit NullLoader (PluginStateTransmitter& owner) : transmitter (owner) {}

    bool canLoad (const Request& request) override;
    Result load (const Request& request) override;

private:
    PluginStateTransmitter& transmitter;
};

/** "#zip#", NUL and a zlib stream of another chunk. */
class PluginStateTransmitter::ZipLoader final : public PluginStateLoader
{
public:
    explicit ZipLoader (PluginStateTransmitter& owner) : transmitter (owner) {}

    bool canLoad (const Request& request) override;
    Result load (const Request& request) override;

private:
    PluginStateTransmitter& transmitter;
};

/** "#zipFile#", NUL and a ZIP archive whose entry "data" (any case) holds
    another chunk. */
class PluginStateTransmitter::ZipFileLoader final : public PluginStateLoader
{
public:
    explicit ZipFileLoader (PluginStateTransmitter& owner) : transmitter (owner) {}

    bool canLoad (const Request& request) override;
    Result load (const Request& request) override;

private:
    PluginStateTransmitter& transmitter;
};

/** XML text whose first element after the declaration is the state's
    type. */
class PluginStateTransmitter::XmlLoader final : public PluginStateLoader
{
public:
    XmlLoader (PluginStateTransmitter& owner, juce::String stateTypeName);

    bool canLoad (const Request& request) override;
    Result load (const Request& request) override;

private:
    PluginStateTransmitter& transmitter;
    const juce::String rootStart;
};

} // namespace lullspan

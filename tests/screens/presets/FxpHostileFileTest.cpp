/*
 * Drives the preset loader with damaged, foreign and unusual .fxp files, and checks how each one
 * is refused or accepted. Files are built in memory from a 160-byte header made by
 * FxpFileHeader::make followed by a chunk, which is mostly a document the product writes itself or
 * a legacy record. They are then edited with setBigEndian and setChars and stored in the fixture's
 * folder by fileWith. expectRejected is the shared check for refusals: the load fails, the stored
 * values and program name stay as they were, and one error reports damaged data, with or without a
 * reason line. Further tests call locateFxpChunk and FxpFileBytes::read directly to check chunk
 * offsets and the file size limit.
 */
#include "PresetFixture.h"

#include "product/state/legacy/LegacyRecordBuilder.h"
#include "screens/presets/FxpChunkLocator.h"
#include "screens/presets/FxpFileHeader.h"
#include "screens/presets/FxpFileReader.h"

#include <filesystem>
#include <sys/stat.h>

namespace lullspan::FxpHostileFileTest
{
namespace
{
using test::PresetFixture;
using Format = PluginStateTransmitter::Format;

// Stores value most significant byte first, the order in which the header's size fields are read.
// The four bytes from offset must already lie inside the block.
void setBigEndian (juce::MemoryBlock& bytes, int offset, std::uint32_t value)
{
    auto* p = static_cast<std::uint8_t*> (bytes.getData()) + offset;
    p[0] = (std::uint8_t) (value >> 24);
    p[1] = (std::uint8_t) (value >> 16);
    p[2] = (std::uint8_t) (value >> 8);
    p[3] = (std::uint8_t) value;
}

void setChars (juce::MemoryBlock& bytes, int offset, const char* four)
{
    // Copies exactly four bytes, so the terminating zero of the literal is never written into the
    // block.
    bytes.copyFrom (four, offset, 4);
}

juce::MemoryBlock withHeader (const void* chunk, size_t size)
{
    // The header's size fields are derived from size, so the result is 160 + size bytes long and
    // its fields match the chunk; for example, a 10-byte chunk gives the 170-byte file used below.
    auto bytes = FxpFileHeader::make ((std::uint32_t) size);
    bytes.append (chunk, size);
    return bytes;
}

juce::MemoryBlock withHeader (const juce::MemoryBlock& chunk) { return withHeader (chunk.getData(), chunk.getSize()); }

struct HostileFiles : PresetFixture
{
    // Serialises a state made by the product factory, through the shared PluginStateTransmitter,
    // in the requested format, and returns the bytes without a header. The accept test shows the
    // result carries the values present at the call.
    juce::MemoryBlock document (Format format)
    {
        juce::MemoryBlock block;
        PluginStateTransmitter::WriteRequest request (
            block, std::shared_ptr<PluginStateBase> (processor.getProductFactory().createState()));
        request.format = format;
        provider.getService<PluginStateTransmitter> (ServiceDomain::Shared)->write (request);
        return block;
    }

    juce::File fileWith (const juce::String& name, const juce::MemoryBlock& bytes)
    {
        // The file is returned even when writing failed; the EXPECT only records the failure, so
        // the following load still runs.
        const auto file = folder.getChildFile (name);
        // An empty block would delete the file instead.
        EXPECT_TRUE (bytes.isEmpty() ? file.deleteFile() && file.create().wasOk()
                                     : file.replaceWithData (bytes.getData(), bytes.getSize()));
        return file;
    }

    // A failed load: one error that says the data is damaged, with the
    // reason line when one is expected, and the state as it was.
    void expectRejected (const juce::File& file, const juce::String& reason)
    {
        // Both the stored values and the program name are snapshotted, so a load that changed
        // either before failing is caught.
        const auto before = storedValues();
        const auto name = state().metaData.programName.getValue();
        EXPECT_FALSE (load (file));
        EXPECT_EQ (storedValues(), before);
        EXPECT_EQ (state().metaData.programName.getValue(), name);

        // An ASSERT ends the helper on a wrong count, so front() is only read when exactly one
        // error exists.
        ASSERT_EQ (log.errors.size(), 1u);
        const auto& text = log.errors.front();
        EXPECT_TRUE (text.startsWith (texts().errorPresetFailedToLoadHeadline.getText())) << text;
        EXPECT_TRUE (text.contains ("- " + texts().errorPresetFailedToLoadBinaryData.getText())) << text;
        if (reason.isNotEmpty())
        {
            EXPECT_TRUE (text.contains ("- " + reason)) << text;
        }
        else
        {
            // With no reason expected, the first and last "\n- " must be the same occurrence, so
            // no second bullet line follows the binary-data line.
            EXPECT_EQ (text.indexOf ("\n- "), text.lastIndexOf ("\n- ")) << "no reason line expected: " << text;
        }
        // Clearing the log lets the next case start with zero errors, which the count of one
        // relies on.
        log.clear();
    }
};

TEST_F (HostileFiles, EachDamagedFileGivesOneClearErrorAndLeavesTheState)
{
    // Fixed seed, so the random state and the garbage bytes are the same on every run; randomise
    // moves the state away from its defaults so the unchanged-state checks mean something.
    juce::Random random (5);
    randomise (random);

    const auto good = withHeader (document (Format::ZippedBinary));
    // Length of the chunk behind the 160-byte header, used below to build a file that claims
    // exactly one byte more than it has.
    const auto chunkSize = (std::uint32_t) good.getSize() - 160;
    const auto& truncated = texts().fxpFileTruncated.getText();

    struct Case
    {
        juce::String name;
        juce::MemoryBlock bytes;
        juce::String reason;
    };
    std::vector<Case> cases;

    cases.push_back ({ "empty", {}, truncated });
    // One byte short of 170, the smallest file that is examined, so it is refused as truncated
    // before its chunk is looked at.
    cases.push_back ({ "169 bytes", juce::MemoryBlock (good.getData(), 169), truncated });

    juce::MemoryBlock unmarked (10);
    unmarked.fillWith ('x');
    // Ten filler bytes pass the size checks but start no chunk the loaders know, so the refusal
    // carries no reason line.
    cases.push_back ({ "170 bytes, unknown chunk", withHeader (unmarked), {} });

    for (const std::uint32_t declared : { 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu })
    {
        auto consistent = good;
        // Chunk size at 156 and byte size at 4 are kept in step as a written header has them: byte
        // size = chunk size + 152, computed in 32 bits. For 0xFFFFFFFF the stored byte size
        // therefore wraps to 0x97.
        setBigEndian (consistent, 156, declared);
        setBigEndian (consistent, 4, declared + 152u);
        // Sizes are compared in 64 bits: a byte size that wrapped around
        // in 32 bits does not describe the chunk.
        const bool wraps = (std::uint64_t) declared + 152u > 0xFFFFFFFFu;
        // Worked cases: 0x7FFFFFFF and 0x80000000 give byte sizes 0x80000097 and 0x80000098, which
        // are consistent but far beyond the file, so they are refused as truncated. 0xFFFFFFFF +
        // 152 = 0x100000097 does not fit in 32 bits, so it is refused without a reason.
        cases.push_back ({ "consistent size " + juce::String::toHexString ((juce::int64) declared), consistent,
                           wraps ? juce::String() : truncated });

        auto inconsistent = good;
        setBigEndian (inconsistent, 156, declared);
        // Only the chunk size changes while the byte size still describes the real chunk, so the
        // two fields disagree and no truncation reason is given.
        cases.push_back ({ "inconsistent size " + juce::String::toHexString ((juce::int64) declared), inconsistent, {} });

        auto byteSizeOnly = good;
        setBigEndian (byteSizeOnly, 4, declared);
        // Only the byte size changes while the chunk size stays true, which again leaves the
        // fields disagreeing.
        cases.push_back ({ "byte size " + juce::String::toHexString ((juce::int64) declared), byteSizeOnly, {} });
    }

    auto longer = good;
    // Both fields grow by one and stay consistent (chunkSize + 1 + 152 = chunkSize + 153), so the
    // only fault is the missing last byte.
    setBigEndian (longer, 156, chunkSize + 1);
    setBigEndian (longer, 4, chunkSize + 153);
    cases.push_back ({ "chunk one byte longer than the file", longer, truncated });

    juce::MemoryBlock garbage (300);
    // The garbage is drawn from the same seeded generator, after randomise, so it repeats from run
    // to run.
    for (size_t i = 0; i < garbage.getSize(); ++i)
        garbage[i] = (char) random.nextInt (256);
    garbage[0] = 'Z';
    auto foreign = withHeader (garbage);
    // Foreign words at 0 and 8. The accept test loads a file with such words, so here it is the
    // garbage chunk behind them that gets refused.
    setChars (foreign, 0, "RIFF");
    setChars (foreign, 8, "WAVE");
    cases.push_back ({ "wrong magic words and garbage", foreign, {} });

    // A Binary document written without zipping lacks the chunk marker the zipped form starts
    // with, so valid content is still refused.
    cases.push_back ({ "plain tree stream (no marker)", withHeader (document (Format::Binary)), {} });

    const auto program = LegacyRecordBuilder::program (1, "Old", 0.25f);
    // A version-0 bank holding a version-1 program; the accept test only loads banks whose
    // versions agree.
    auto mixedBank = LegacyRecordBuilder::bank (0, program);
    cases.push_back ({ "bank record whose versions differ", withHeader (mixedBank.data(), mixedBank.size()), {} });
    // Version 7, next to the versions 0 and 1 that the accept test loads.
    const auto unknownVersion = LegacyRecordBuilder::program (7, "Old", 0.25f);
    cases.push_back ({ "program record of an unknown version", withHeader (unknownVersion.data(), unknownVersion.size()), {} });

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name.toStdString());
        // Every case reuses one file name: fileWith overwrites it, and for the empty case deletes
        // it and creates it again.
        expectRejected (fileWith ("case.fxp", c.bytes), c.reason);
    }
}

TEST_F (HostileFiles, AMarkedChunkIsHandedToTheLoadersWhoReportTheirOwnError)
{
    // 170 bytes: the smallest file that is examined at all.
    const char chunk[] = "<?xml abcd";
    // Ten bytes that start like an XML declaration, passed without the literal's terminating zero.
    const auto file = fileWith ("small.fxp", withHeader (chunk, 10));
    ASSERT_EQ (file.getSize(), 170);
    const auto before = storedValues();

    EXPECT_FALSE (load (file));
    EXPECT_EQ (storedValues(), before);
    ASSERT_EQ (log.errors.size(), 1u);
    // The generic damaged-data line must be absent, because the XML loader reports its own error
    // under the same headline.
    EXPECT_FALSE (log.errors.front().contains (texts().errorPresetFailedToLoadBinaryData.getText())) << log.errors.front();
    EXPECT_TRUE (log.errors.front().startsWith (texts().errorPresetFailedToLoadHeadline.getText()));
}

TEST_F (HostileFiles, FilesTheReaderAcceptsLoad)
{
    juce::Random random (11);
    randomise (random);
    const auto saved = storedValues();
    const auto zipped = withHeader (document (Format::ZippedBinary));

    // The single-program variant: chunk size at 56, chunk from 60.
    const auto xml = document (Format::Xml);
    // Zero-filled, so every field not set below reads as zero.
    juce::MemoryBlock single (60, true);
    setChars (single, 0, "CcnK");
    // The byte size counts from offset 8: 60 - 8 = 52 header bytes plus the XML, just as 160 - 8 =
    // 152 in the bank layout.
    setBigEndian (single, 4, (std::uint32_t) xml.getSize() + 52);
    setChars (single, 8, "FPCh");
    setBigEndian (single, 56, (std::uint32_t) xml.getSize());
    single.append (xml.getData(), xml.getSize());

    auto foreign = zipped;
    setChars (foreign, 0, "XXXX");
    setChars (foreign, 8, "YYYY");
    setChars (foreign, 16, "ABCD");
    // The identifier at 16 and the fields at 20 and 24 get values unlike a written file's (KMZ1,
    // 0x0001010C, 1), and the load must still succeed.
    setBigEndian (foreign, 20, 0xFFFFFFFFu);
    setBigEndian (foreign, 24, 0);

    const struct
    {
        const char* name;
        juce::MemoryBlock bytes;
    } documents[] = { { "this product's file", zipped },
                      { "single-program variant with XML", single },
                      { "wrong magic words and identifier", foreign },
                      { "zip archive container", withHeader (document (Format::ZippedXml)) } };

    for (const auto& d : documents)
    {
        SCOPED_TRACE (d.name);
        // Each document is loaded over a freshly randomised state, so matching saved proves that
        // this load restored every value.
        randomise (random);
        EXPECT_TRUE (load (fileWith ("ok.fxp", d.bytes)));
        EXPECT_EQ (storedValues(), saved);
        EXPECT_TRUE (log.errors.empty()) << log.errors.front();
        // Exactly one message, the success text, is logged for each load.
        EXPECT_EQ (log.messages, std::vector<juce::String> { texts().loadPresetSuccess.getText() });
        log.clear();
    }

    // Legacy records: a program of 220 bytes, a bank of 224 (bank version,
    // then a program of the same version).
    for (const int version : { 0, 1 })
    {
        const auto program = LegacyRecordBuilder::program (version, "Legacy", 0.75f);
        const auto bank = LegacyRecordBuilder::bank (version, program);
        ASSERT_EQ (program.size(), 220u);
        ASSERT_EQ (bank.size(), 224u);
        for (const auto& bytes : { withHeader (program.data(), program.size()), withHeader (bank.data(), bank.size()) })
        {
            SCOPED_TRACE (bytes.getSize());
            // The name is reset before each load, so reading "Legacy" back proves that this load
            // set it.
            state().metaData.programName.setValue ("Before");
            EXPECT_TRUE (load (fileWith ("legacy.fxp", bytes))) << (log.errors.empty() ? juce::String() : log.errors.front());
            EXPECT_EQ (state().metaData.programName.getValue(), "Legacy");
            log.clear();
        }
    }
}

TEST_F (HostileFiles, ChunkPositionsAndTrailingBytes)
{
    const auto& converter = processor.getProductFactory().getDocumentConverter();
    auto zipped = withHeader (document (Format::ZippedBinary));

    auto found = locateFxpChunk (zipped.getData(), zipped.getSize(), converter);
    EXPECT_EQ (found.outcome, FxpChunk::Outcome::Accepted);
    // In the bank layout the chunk starts right after the 160-byte header.
    EXPECT_EQ (found.offset, 160u);

    // Trailing bytes stay part of the chunk: the chunk runs to the end.
    juce::MemoryBlock trailing (zipped);
    trailing.append ("tail", 4);
    found = locateFxpChunk (trailing.getData(), trailing.getSize(), converter);
    EXPECT_EQ (found.outcome, FxpChunk::Outcome::Accepted);
    // The four extra bytes do not change where the chunk is found.
    EXPECT_EQ (found.offset, 160u);

    // A file whose header is consistent at neither position.
    setBigEndian (zipped, 4, 0);
    // Zero at offset 4 leaves the byte size describing no chunk, while the chunk bytes themselves
    // are unchanged.
    EXPECT_EQ (locateFxpChunk (zipped.getData(), zipped.getSize(), converter).outcome, FxpChunk::Outcome::Rejected);
    // A null pointer is reported as truncated, even with a size of 1000 passed.
    EXPECT_EQ (locateFxpChunk (nullptr, 1000, converter).outcome, FxpChunk::Outcome::Truncated);
}

TEST_F (HostileFiles, OnlyRegularFilesOfAtMost16MiBAreRead)
{
    const auto& texts = test::PresetFixture::texts();

    // A FIFO would block the message thread as soon as it was opened.
    const auto fifo = folder.getChildFile ("fifo.fxp");
    // Owner-only permissions. A return of 0 means the node exists, and the test only finishes if
    // the reader refuses it without blocking on it.
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
    expectRejected (fifo, texts.fxpFileNotRegular.getText());

    const auto directory = folder.getChildFile ("folder.fxp");
    ASSERT_TRUE (directory.createDirectory());
    expectRejected (directory, texts.fxpFileNotRegular.getText());

    // 2 GiB and more, without using the disk space.
    const auto huge = folder.getChildFile ("huge.fxp");
    ASSERT_TRUE (huge.create().wasOk());
    // 2 GiB + 160 bytes lies beyond a signed 32-bit size as well as far beyond the limit.
    std::filesystem::resize_file (huge.getFullPathName().toStdString(), (std::uintmax_t) 2 * 1024 * 1024 * 1024 + 160);
    expectRejected (huge, texts.fxpFileTooLarge.getText());

    // The largest size read, and one byte more.
    const auto limit = folder.getChildFile ("limit.fxp");
    ASSERT_TRUE (limit.create().wasOk());
    std::filesystem::resize_file (limit.getFullPathName().toStdString(), (std::uintmax_t) FxpFileBytes::maximumSize);
    // Exactly maximumSize is read and one byte more is TooLarge, so the limit includes its own
    // value.
    EXPECT_EQ (FxpFileBytes::read (limit).status, FxpFileBytes::Status::Read);
    std::filesystem::resize_file (limit.getFullPathName().toStdString(), (std::uintmax_t) FxpFileBytes::maximumSize + 1);
    EXPECT_EQ (FxpFileBytes::read (limit).status, FxpFileBytes::Status::TooLarge);
}

TEST_F (HostileFiles, FilesThatCannotBeOpenedNameTheirEscapedPath)
{
    const auto before = storedValues();
    // Each of [, ], | and ^ is expected back prefixed with ^, so "]|" appears as "^]^|" and "^" as
    // "^^".
    const auto missing = folder.getChildFile ("no[such]|preset^.fxp");
    EXPECT_FALSE (load (missing));
    EXPECT_EQ (storedValues(), before);
    ASSERT_EQ (log.errors.size(), 1u);
    // Only the first line of the text is compared, since the logged message continues with the
    // path.
    EXPECT_TRUE (log.errors.front().startsWith (texts().fxpLoadFileNotAccessible.getText().upToFirstOccurrenceOf ("\n", false, false)));
    EXPECT_TRUE (log.errors.front().contains (folder.getFullPathName() + "/no^[such^]^|preset^^.fxp")) << log.errors.front();
    log.clear();

    const auto locked = fileWith ("locked.fxp", withHeader (document (Format::ZippedBinary)));
    // Mode 0 removes every permission. If the stream still opens, as it can for the super-user,
    // the rest of the test is skipped.
    ASSERT_EQ (::chmod (locked.getFullPathName().toRawUTF8(), 0), 0);
    if (juce::FileInputStream (locked).openedOk())
        GTEST_SKIP() << "permissions do not keep this user from reading";

    EXPECT_FALSE (load (locked));
    EXPECT_EQ (storedValues(), before);
    ASSERT_EQ (log.errors.size(), 1u);
    EXPECT_TRUE (log.errors.front().contains (locked.getFullPathName())) << log.errors.front();
    log.clear();
}
} // namespace
} // namespace lullspan::FxpHostileFileTest

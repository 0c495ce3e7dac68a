// A support report is read on the message thread while the host plays with
// a changing tempo: the report reads what the audio thread publishes, never
// the audio thread's own fields. Named Stress* so that CI runs it under
// ThreadSanitizer, which finds any unsynchronised read.

#include "ConformanceHarness.h"

#include "core/product/ProductFactoryBase.h"
#include "online/SystemInformationService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace lullspan::StressSystemInformationTest
{
namespace
{
using test::HostSession;

TEST (StressSystemInformation, ReportReadWhileProcessingWithAChangingTempo)
{
    HostSession session (48000.0, 256);
    session.playHead.playing = true;
    session.process (256);
    auto* service = session.processor->getProductFactory().getService<SystemInformationService> (ServiceDomain::Shared);
    ASSERT_NE (service, nullptr);

    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 };
    std::thread audio ([&]
                       {
                           while (! stop.load())
                           {
                               const juce::ScopedLock lock (session.processor->getCallbackLock());
                               // 90 to 150 quarter notes per minute.
                               session.playHead.bpm = 90.0 + (double) (blocks.load() % 61);
                               session.process (256);
                               ++blocks;
                           }
                       });

    // This thread is the message thread.
    int outOfRange = 0;
    for (int i = 0; i < 20; ++i)
    {
        const auto report = service->createReport();
        EXPECT_TRUE (report.isValid());
        const auto inputs = service->collectInputs();
        outOfRange += (inputs.tempo < 90.0 || inputs.tempo > 150.0) ? 1 : 0;
        EXPECT_FLOAT_EQ (inputs.sampleRate, 48000.0f);
    }
    stop = true;
    audio.join();

    EXPECT_GT (blocks.load(), 0);
    EXPECT_EQ (outOfRange, 0);
}
} // namespace
} // namespace lullspan::StressSystemInformationTest

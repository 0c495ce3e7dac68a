#pragma once

namespace juce
{
// JUCE's own step of the message loop (defined with its message manager, not
// in a public header): tests on the message thread pump it while another
// thread waits or while a window or menu reacts.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

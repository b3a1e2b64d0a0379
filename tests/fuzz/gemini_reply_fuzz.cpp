/*
 * Puts the Gemini reply reader through the shared reply checks on raw bytes.
 */
#include "info/gemini_stream_planner.h"
#include "service_reply_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    lumivex::fuzzing::readArbitraryReply(u"Gemini", lumivex::info::readGeneratedContent, data, size);
    return 0;
}

// A storm of seeded random events in the real window: presses anywhere on the
// picture with every button, double clicks, passes, new boards, typing and
// pasting into every field, Tab and arrow keys, held arrow buttons and presses
// on the controls that do nothing. Before each event the test works out, from
// what the window shows and by playing the rules core on a copy of the board,
// what the event must do; after it the window must show exactly that: the same
// board and picture, caption, side box, field texts, message boxes and beeps.
//
// STORM_EVENTS sets the events per seed. A failure names the seed and the
// event; so does a crash or a hang (an event running over STORM_HANG_SECONDS).
#include "Storm.h"

namespace storm {

void Storm::Run(int events) {
    rng_.seed(GetParam());
    Watchdog watchdog("storm", EnvNumber("STORM_HANG_SECONDS", 60));
    QElapsedTimer clock;
    clock.start();
    static const MessageBoxCloser::Way ways[] = {
        MessageBoxCloser::ByEnter, MessageBoxCloser::ByEscape, MessageBoxCloser::ByOkButton};
    int index = 0;
    // The same fault in the same event is told once, and counted.
    std::map<std::string, int> faultCounts;
    while (index < events) {
        for (const EventPlan& plan : NextPlans()) {
            if (index >= events) break;
            const Event event = plan();
            const std::string captionBefore = Form1->Caption();
            const int beepsBefore = BeepCount();
            MessageBoxCloser closer(ways[Pick(3)]);
            watchdog.Begin("seed " + std::to_string(GetParam()) + ", event " +
                           std::to_string(index) + ": " + event.what);
            event.act();
            Settle();
            if (const long long ms = watchdog.End(); ms > tally_.slowestMs) {
                tally_.slowestMs = ms;
                tally_.slowest = event.what;
            }
            tally_.boxes += closer.Count();
            if (!IsOutcome(captionBefore) && IsOutcome(Form1->Caption())) ++tally_.gamesDecided;

            std::string faults = Check(event.expect, closer, BeepCount() - beepsBefore);
            // The whole picture and what the control shows now and then: at
            // every new board and every 25th event.
            if (faults.empty() && (index % 25 == 0 || Form1->Caption() == flow::Title))
                if (const auto wrong = picture::WrongPixel(BoardAsText(), BitmapPixels()))
                    faults = *wrong + "\n";
            if (faults.empty() && index % 100 == 0)
                if (const auto wrong = ShownOtherThanBitmap()) faults = *wrong + "\n";
            // Each event is judged from the state the window really showed
            // before it, so the storm goes on after a fault without blaming
            // later events for it, and one fault does not hide another.
            if (!faults.empty() && ++faultCounts[event.what + "\n" + faults] == 1) {
                ADD_FAILURE() << Report(index, event, faults);
                if (faultCounts.size() == 8) return;
            }
            ++index;
            ++tally_.events;
            ++tally_.kinds[event.kind];
        }
    }
    for (const auto& [fault, count] : faultCounts)
        if (count > 1)
            std::printf("storm: %d events more with the fault:\n%s", count - 1, fault.c_str());
    std::printf(
        "storm seed %u: %d events in %lld ms; %d legal presses, %d message boxes, %d games "
        "decided, %d passes, %d new boards; slowest event %lld ms: %s\n",
        GetParam(), tally_.events, static_cast<long long>(clock.elapsed()), tally_.legalPresses,
        tally_.boxes, tally_.gamesDecided, tally_.passes, tally_.newBoards, tally_.slowestMs,
        tally_.slowest.c_str());
    std::string kinds;
    for (const auto& [kind, count] : tally_.kinds)
        kinds += (kinds.empty() ? "" : ", ") + kind + " " + std::to_string(count);
    std::printf("storm seed %u events by kind: %s\n", GetParam(), kinds.c_str());
}

TEST_P(Storm, EveryEventLeavesTheWindowAsTheRulesSay) { Run(EnvNumber("STORM_EVENTS", 2000)); }

INSTANTIATE_TEST_SUITE_P(Seeds, Storm, testing::Values(1u, 2u, 3u),
                         [](const testing::TestParamInfo<unsigned>& seed) {
                             return std::to_string(seed.param);
                         });

}  // namespace storm

// The quit question ('aevt'/'quit') a sibling program asks of a program whose user may keep it:
// the user's own question comes in front, and the answer says whether the program ends, so that
// the asker goes on (or takes its own quit back) only once the user has chosen.
#pragma once

#include <functional>

class QWidget;

namespace platform {

class MessageServer;

class QuitQuestion {
public:
    // The answers: the program ends, or its user keeps it.
    static constexpr const char* kEnds = "ok";
    static constexpr const char* kStays = "no";
    // How long the window system is given to make the window active before the user is asked
    // anyway.
    static constexpr int kActivationWaitMs = 2000;

    // Answers the quit question on the server with what `quit` answers: it asks its user (the
    // handler runs on the GUI thread while the asker waits) and answers whether the program
    // ends. A quit question that comes while one is asked is answered kStays.
    static void answer(MessageServer& server, std::function<bool()> quit);
    // Makes the window the active one and waits (at most kActivationWaitMs) until the window
    // system has made it so: a question shown next, transient for it, then lies in front of the
    // program that asked.
    static void comeForward(QWidget* window);
};

} // namespace platform

#include "toolkit/window_frame.hpp"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace doublonix::toolkit {

namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeReply>;

/// The atoms the question needs, interned together, and whether the window manager answers it; asked once,
/// for the first window, since neither changes while the program runs.
struct FrameQuestion {
    xcb_atom_t request = XCB_ATOM_NONE;
    xcb_atom_t extents = XCB_ATOM_NONE;
    bool answered = false;
};

/// The values of a window's 32-bit property; none while it is not set.
std::vector<std::uint32_t> values(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                  xcb_atom_t type)
{
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, 1024), nullptr));
    if (!reply || reply->format != 32) return {};
    const auto* first = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {first, first + xcb_get_property_value_length(reply.get()) / 4};
}

FrameQuestion frameQuestion(xcb_connection_t* connection, xcb_window_t root)
{
    auto intern = [connection](const char* name) {
        return xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    };
    const xcb_intern_atom_cookie_t cookies[] = {intern("_NET_REQUEST_FRAME_EXTENTS"), intern("_NET_FRAME_EXTENTS"),
                                                intern("_NET_SUPPORTED")};
    xcb_atom_t atoms[std::size(cookies)] = {};
    for (std::size_t i = 0; i < std::size(cookies); ++i) {
        const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookies[i], nullptr));
        if (!reply) return {};
        atoms[i] = reply->atom;
    }
    // Only a window manager that says it answers is asked: any other would leave the wait for the answer to
    // run out.
    const std::vector<std::uint32_t> supported = values(connection, root, atoms[2], XCB_ATOM_ATOM);
    return {atoms[0], atoms[1], std::find(supported.begin(), supported.end(), atoms[0]) != supported.end()};
}

/// The X11 connection that Qt's windows live on; none on any other platform (Wayland, offscreen, which may
/// hold an X11 connection of its own for OpenGL).
xcb_connection_t* windowConnection()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 && QGuiApplication::platformName() == QLatin1String("xcb") ? x11->connection() : nullptr;
}

/// The frames that the window manager has said windows will have, from the property it sets on each
/// window as soon as it reads the question; none for a window it has not answered yet. One round trip for
/// all of them.
std::vector<std::optional<QMargins>> toldFrames(xcb_connection_t* connection, const std::vector<xcb_window_t>& ids,
                                                xcb_atom_t extents)
{
    std::vector<xcb_get_property_cookie_t> cookies;
    for (const xcb_window_t id : ids)
        cookies.push_back(xcb_get_property(connection, 0, id, extents, XCB_ATOM_CARDINAL, 0, 4));
    std::vector<std::optional<QMargins>> frames;
    for (const xcb_get_property_cookie_t cookie : cookies) {
        const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection, cookie, nullptr));
        if (reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) == 16) {
            const auto* frame = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
            // left, right, top, bottom
            frames.emplace_back(QMargins(static_cast<int>(frame[0]), static_cast<int>(frame[2]),
                                         static_cast<int>(frame[1]), static_cast<int>(frame[3])));
        } else {
            frames.emplace_back();
        }
    }
    return frames;
}

/// Where the question about a window goes: the root window of its screen, and the question, whose atoms
/// are interned and the window manager's support read once for the whole run.
struct Addressee {
    xcb_window_t root;
    const FrameQuestion* question;
};

/// None where the window manager does not answer the question.
std::optional<Addressee> addresseeFor(xcb_connection_t* connection, xcb_window_t id)
{
    const Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(connection, xcb_query_tree(connection, id), nullptr));
    if (!tree) return std::nullopt;
    static const FrameQuestion question = frameQuestion(connection, tree->root);
    if (!question.answered) return std::nullopt;
    return Addressee{tree->root, &question};
}

/// The windows asked about early, until their answers are read, and the answers read for windows that have
/// not shown yet. Each first show reads the answers of every window still waiting, in the same round trip
/// as its own: once a window is mapped, the window manager holds the server while it frames it, and a
/// window shown next would otherwise wait for that to read its answer.
struct EarlyAnswers {
    std::vector<xcb_window_t> asked;
    std::vector<std::pair<xcb_window_t, QMargins>> told;
};

EarlyAnswers& earlyAnswers()
{
    static EarlyAnswers answers;
    return answers;
}

/// Asks the window manager for `window`'s frame, and keeps the window among those asked until its answer
/// is read; a window that goes before it shows leaves nothing behind to be read.
void ask(xcb_connection_t* connection, const Addressee& addressee, QWidget& window)
{
    const auto id = static_cast<xcb_window_t>(window.winId());
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = addressee.question->request;
    xcb_send_event(connection, 0, addressee.root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    earlyAnswers().asked.push_back(id);
    QObject::connect(&window, &QObject::destroyed, [id] {
        EarlyAnswers& early = earlyAnswers();
        std::erase(early.asked, id);
        std::erase_if(early.told, [id](const auto& answer) { return answer.first == id; });
    });
}

}  // namespace

// Under X11 a window manager frames a window only as it maps it, and Qt learns the frame after that;
// before, the window manager tells it when asked (_NET_REQUEST_FRAME_EXTENTS).
void askForFrame(QWidget& window)
{
    xcb_connection_t* connection = windowConnection();
    if (!connection) return;
    const std::optional<Addressee> addressee = addresseeFor(connection, static_cast<xcb_window_t>(window.winId()));
    if (addressee) ask(connection, *addressee, window);
}

QMargins expectedFrame(QWidget& window)
{
    xcb_connection_t* connection = windowConnection();
    if (!connection) return window.windowHandle()->frameMargins();
    const auto id = static_cast<xcb_window_t>(window.winId());

    EarlyAnswers& early = earlyAnswers();
    const auto told =
        std::find_if(early.told.begin(), early.told.end(), [id](const auto& answer) { return answer.first == id; });
    if (told != early.told.end()) {
        const QMargins frame = told->second;
        early.told.erase(told);
        return frame;
    }

    const std::optional<Addressee> addressee = addresseeFor(connection, id);
    if (!addressee) return {};
    if (std::find(early.asked.begin(), early.asked.end(), id) == early.asked.end()) ask(connection, *addressee, window);
    // The answers to every early question, this window's among them, in one round trip. A window whose
    // answer has not come yet waits for it, read again at the pace the window manager answers, a fraction
    // of a millisecond; the others' stay asked.
    std::optional<QMargins> frame;
    const QDeadlineTimer deadline(200);
    while (true) {
        const std::vector<std::optional<QMargins>> frames =
            toldFrames(connection, early.asked, addressee->question->extents);
        std::vector<xcb_window_t> unanswered;
        for (std::size_t i = 0; i < early.asked.size(); ++i) {
            if (early.asked[i] == id) frame = frames[i];
            else if (frames[i]) early.told.emplace_back(early.asked[i], *frames[i]);
            else unanswered.push_back(early.asked[i]);
        }
        early.asked = std::move(unanswered);
        if (frame || deadline.hasExpired()) return frame.value_or(QMargins());
        early.asked.push_back(id);
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

}  // namespace doublonix::toolkit

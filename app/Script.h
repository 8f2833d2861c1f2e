#pragma once
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Vaultry::App {

// A script that cannot be run: "file:line: what".
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One line of a script: a command and its words.
struct ScriptCommand {
    std::string name;
    std::vector<std::string> args;
    std::string file;
    int line = 0;
    std::string Where() const { return file + ":" + std::to_string(line); }
};

// Parses a script: one command per line, '#' starts a comment. Every command and its words are
// checked here, so a bad script fails before anything runs.
std::vector<ScriptCommand> ParseScript(const std::string& text, const std::string& file);
std::vector<ScriptCommand> ReadScript(const std::string& path);

// One recorded input event (a line "input KIND ID X Y"): KIND is down, up, move (ID: the mouse
// button), finger-down, finger-up, finger-move, finger-cancel (ID: the finger) or back; X Y are
// window pixels (x right, y down).
struct RecordedInput {
    std::string kind;
    long id = 0;
    float x = 0, y = 0;
};
// The kinds a recording may hold.
bool IsRecordedInputKind(const std::string& kind);

// What a running script needs of the game.
class IScriptHost {
public:
    virtual ~IScriptHost() = default;
    // Window-pixel point (x right, y down) of a widget named by a view type and its field, e.g.
    // ("Ui.Levels", "_levels", 4); an error text when there is no such widget.
    virtual std::optional<std::string> UiPoint(const std::string& view, const std::string& field, int index,
                                               float& x, float& y) = 0;
    // The text of the label on (or under) such a widget, e.g. ("Ui.CodeLock", "_screen", -1).
    virtual std::optional<std::string> UiText(const std::string& view, const std::string& field, int index,
                                              std::string& text) = 0;
    // Window-pixel point of a room object's collider centre, by its path in the room's file.
    virtual std::optional<std::string> RoomPoint(const std::string& path, float& x, float& y) = 0;
    enum class Pointer { Press, Move, Release };
    virtual void PointerEvent(Pointer kind, float x, float y) = 0;
    // The phone's back key (Esc on desktop), through the same input path.
    virtual void BackKey() = 0;
    // A keyboard key through the same input path: '0' to '9', or '\b' for Backspace.
    virtual void TextKey(char key) = 0;
    virtual void Screenshot(const std::string& file) = 0; // of the frame being finished
    virtual double GameTime() const = 0;
    virtual std::string TopWindow() const = 0;            // "Ux.Menu", or "" when the stack is empty
    virtual std::optional<std::string> Pref(const std::string& key) const = 0;
    virtual int CurrentLevel() const = 0;                 // room index, -1 when no room is loaded
    virtual std::pair<std::string, int> Cell(int index) const = 0; // thing and count ("null", 0 when empty)
    virtual int SelectedCell() const = 0;                 // -1 when none
    // Frames run so far (recordings wait for frame numbers); -1 where the host does not count.
    virtual long FrameNumber() const { return -1; }
    // Queues a recorded event for the next input read; an error text where the host cannot.
    virtual std::optional<std::string> Inject(const RecordedInput&) { return std::string("this host cannot replay input"); }
    // A room object as it is now, by its path in the room's file; an error text when there is none.
    struct ObjectState {
        bool active = false;          // active in the hierarchy
        float position[2] = {0, 0};   // world
        float localPosition[2] = {0, 0};
        float scale[2] = {1, 1};      // local
        float rotation = 0;           // local, degrees
        bool hasColor = false;        // a sprite renderer on the object
        float color[4] = {1, 1, 1, 1};
    };
    virtual std::optional<std::string> RoomObject(const std::string& path, ObjectState& out) const {
        (void)path;
        (void)out;
        return std::string("this host cannot read room objects");
    }
};

// Plays a script one frame at a time. Call Step() once per frame before the frame's input is read;
// it runs commands until one needs frames to pass.
class ScriptRunner {
public:
    enum class Status { Running, Finished, Failed };
    ScriptRunner(std::vector<ScriptCommand> commands, IScriptHost& host);
    Status Step();
    Status CurrentStatus() const { return _status; }
    const std::string& FailureMessage() const { return _failure; }
    // Index of the command being run (for progress displays).
    size_t Position() const { return _pc; }
    size_t Size() const { return _commands.size(); }
    // A pause between commands, in frames, so a person can follow (autoplay); 0 by default.
    void SetPace(int framesBetweenCommands) { _pace = framesBetweenCommands; }

private:
    bool Fail(const ScriptCommand& c, const std::string& what);
    std::vector<ScriptCommand> _commands;
    IScriptHost& _host;
    size_t _pc = 0;
    Status _status = Status::Running;
    std::string _failure;
    long _waitFrames = 0;
    double _waitUntil = -1;
    int _pace = 0;
    std::optional<std::pair<float, float>> _pendingRelease;
    // A drag under way: from and to (window pixels) and the frames moved so far.
    struct Drag {
        float fromX, fromY, toX, toY;
        int frame = 0;
    };
    std::optional<Drag> _drag;
    static constexpr int kDragFrames = 12; // a fifth of a second at 60 frames per second
};

} // namespace Vaultry::App

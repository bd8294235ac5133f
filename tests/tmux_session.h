#pragma once

#include <filesystem>
#include <string>

namespace fwgt::testing {

/// A program run in a real terminal: a detached tmux session of its own (private server
/// socket), typed at with send-keys and read with capture-pane.
class TmuxSession {
 public:
  /// True when tmux can be run here.
  static bool Available();

  /// Starts `command` in dir in a width x height terminal. When the command ends, the pane
  /// prints "[exit N]" and stays, so the screen it left can still be read.
  TmuxSession(const std::filesystem::path& dir, const std::string& command, int width = 80,
              int height = 25);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  /// Types text literally.
  void Type(const std::string& text);
  /// Presses one named key as tmux names them ("Enter", "Escape", "F1", "Up", "C-c").
  void Press(const std::string& key);
  /// Makes the terminal width x height, as a user dragging its window would.
  void Resize(int width, int height);
  /// True while the program keeps the terminal on its alternate screen.
  bool OnAlternateScreen();
  /// The visible screen, one line per row; with_colours keeps the SGR escapes.
  std::string Capture(bool with_colours = false);
  /// Waits until the screen holds text; returns false after timeout_ms.
  bool WaitFor(const std::string& text, int timeout_ms = 5000);
  /// Waits for the main menu, chooses 7 and waits for the program's normal end; false when
  /// either did not come.
  bool QuitAtMainMenu();

 private:
  std::string Tmux(const std::string& args);

  std::string socket_;
};

}  // namespace fwgt::testing

// What a MIDI system offers the port objects: device names and connections to devices.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/records.h"

namespace tb {

// Where an input connection delivers. Both may be called on any thread.
struct InputSink {
  std::function<void(std::span<const Byte> bytes)> bytes;  // one or more messages, or parts of one
  std::function<void(const std::string& text)> error;
};

// An open input: it delivers to its sink until it is destroyed (after which it never calls it).
class InputConnection {
 public:
  virtual ~InputConnection() = default;
  // Connects again to the device it was opened on, whose port had gone and is back (a module
  // program that was restarted); false with the reason in error.
  virtual bool Reattach(std::string& error) {
    error = "This connection cannot be made again.";
    return false;
  }
  // True once the transport is gone for good (its server stopped).
  virtual bool Gone() const { return false; }
};

// An open output.
class OutputConnection {
 public:
  virtual ~OutputConnection() = default;
  // Writes bytes as one unit of the transport: a whole short message or one piece of a SysEx.
  virtual void Write(std::span<const Byte> bytes) = 0;
  // The longest unit the transport carries.
  virtual std::size_t MaxPiece() const = 0;
  // True for a real transport: writes are paced and done off the caller's thread. False for an
  // in-process device, which takes whole messages at once.
  virtual bool Paced() const = 0;
  // True once the transport is gone for good (its server stopped): nothing written can arrive.
  virtual bool Gone() const { return false; }
  // Connects again to the device it was opened on, whose port had gone and is back; false with
  // the reason in error. May be called while another thread writes.
  virtual bool Reattach(std::string& error) {
    error = "This connection cannot be made again.";
    return false;
  }
  // Errors of the transport after opening (may be called on any thread).
  std::function<void(const std::string& text)> onError;
};

class MidiBackend {
 public:
  virtual ~MidiBackend() = default;
  virtual std::string Name() const = 0;
  virtual std::vector<std::string> InputNames() = 0;
  virtual std::vector<std::string> OutputNames() = 0;
  // Both lists at once (a system that has to look for its server looks once).
  virtual void Enumerate(std::vector<std::string>& inputs, std::vector<std::string>& outputs) {
    inputs = InputNames();
    outputs = OutputNames();
  }
  // Opens the device of that name; on failure returns null and sets error.
  virtual std::unique_ptr<InputConnection> OpenInput(const std::string& name, InputSink sink, std::string& error) = 0;
  virtual std::unique_ptr<OutputConnection> OpenOutput(const std::string& name, std::string& error) = 0;
};

}  // namespace tb

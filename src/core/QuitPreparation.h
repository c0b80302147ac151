#pragma once
// QuitPreparation: a controller that prepares for the confirmed exit when it
// gets the message "ApplicationQuit" (it saves), and tells when it is done.

namespace core {

class QuitPreparation {
 public:
  virtual ~QuitPreparation() = default;
  virtual bool IsReadyToQuit() const = 0;
};

}  // namespace core

// Basic types of the form framework: strings, colours, the object and component roots.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Text is UTF-8 throughout: it is what window captions and dialogs take.
using String = std::string;
using WORD = std::uint16_t;
using UINT = unsigned int;

// A form's native window, as the backend keeps it.
using HWND = struct NativeWindow*;

// 0x00BBGGRR: red in the low byte.
using TColor = std::uint32_t;
constexpr TColor clBlack = 0x00000000;
constexpr TColor clBlue = 0x00FF0000;
constexpr TColor clBtnFace = 0x00F0F0F0;
constexpr TColor clWindowText = 0x00000000;

class TObject {
  public:
    virtual ~TObject() = default;
};

// A component may own others; an owner destroys what it owns when it is destroyed.
class TComponent : public TObject {
  public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return owner_; }

  protected:
    // Destroys the owned components, newest first.
    void DestroyOwned();

  private:
    TComponent* owner_;
    std::vector<TComponent*> owned_;
    void Remove(TComponent* child);
};

// Modifier keys held with a key or mouse event.
enum TShiftFlag : std::uint8_t { ssShift = 1, ssAlt = 2, ssCtrl = 4 };

class TShiftState {
  public:
    constexpr TShiftState() = default;
    constexpr explicit TShiftState(std::uint8_t bits) : bits_(bits) {}
    constexpr bool Contains(TShiftFlag f) const { return (bits_ & f) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr std::uint8_t Bits() const { return bits_; }
    constexpr bool operator==(TShiftState o) const { return bits_ == o.bits_; }

  private:
    std::uint8_t bits_ = 0;
};

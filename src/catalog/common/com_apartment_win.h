// COM started for the calling thread, for as long as its owner lives.
#pragma once

#include <objbase.h>

namespace tessaro {

// COM for the calling thread as a single-threaded apartment. Ends on the
// thread that started it, so the owner lives and dies on one thread.
class ComApartment {
 public:
  ComApartment() : started_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
  ~ComApartment() {
    if (started_) CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  bool started_;
};

}  // namespace tessaro

#pragma once
// RdPMonteur: the builder interface through which a PROD net file is handed,
// construct by construct, to a net model.
#include <string>

namespace netreader {

class RdPMonteur {
 public:
  virtual ~RdPMonteur() = default;

  // Each add operation returns true when it accepted the construct.
  virtual bool addPlace(const std::string& place, int marking, int capacity) = 0;
  virtual bool addQueue(const std::string& queue, int capacity) = 0;
  virtual bool addLossQueue(const std::string& queue, int capacity) = 0;
  virtual bool addTrans(const std::string& transition) = 0;
  virtual bool addPre(const std::string& place, const std::string& transition, int weight) = 0;
  virtual bool addPost(const std::string& place, const std::string& transition, int weight) = 0;
  virtual bool addPreQueue(const std::string& queue, const std::string& transition, int number) = 0;
  virtual bool addPostQueue(const std::string& queue, const std::string& transition, int number) = 0;
  virtual bool addInhibitor(const std::string& place, const std::string& transition, int threshold) = 0;
  virtual bool addPreAuto(const std::string& place, const std::string& transition,
                          const std::string& weightPlace) = 0;
  virtual bool addPostAuto(const std::string& place, const std::string& transition,
                           const std::string& weightPlace) = 0;
  virtual bool addReset(const std::string& place, const std::string& transition) = 0;

  // Reads the whole file into this builder. False, silently, when the file
  // cannot be opened; false after "parsing error" on a syntax error or a
  // refused construct; true when the file was read without error.
  virtual bool create(const char* fileName);
};

}  // namespace netreader

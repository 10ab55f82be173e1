// Small nets for tests, built straight into the container.
#pragma once

#include <memory>
#include <string>

#include "modelchecker/core/net/net.hpp"

namespace testnet {

using namespace zevrin::ptnet;

// Each adding method returns the builder itself, so a net can be written as one chain. Places and
// transitions are named before the arcs that refer to them by id.
struct Builder {
  std::unique_ptr<PTNet> net = std::make_unique<PTNet>();
  // One counter serves both arc directions, giving the ids a1, a2 and so on without repeats within
  // a net.
  int arcs = 0;
  Builder& place(const std::string& id, unsigned tokens = 0) {
    net->add(new Place(id, id, tokens, 1));
    return *this;
  }
  Builder& trans(const std::string& id) {
    net->add(new Trans(id, id, 1));
    return *this;
  }
  // Place to transition.
  Builder& in(const std::string& p, const std::string& t, unsigned w = 1,
              PTArc::ArcType type = PTArc::ordinary) {
    net->add(new PTArc(std::string("a").append(std::to_string(++arcs)), p, t, type, w, 1));
    return *this;
  }
  // Transition to place.
  Builder& out(const std::string& t, const std::string& p, unsigned w = 1) {
    net->add(new TPArc(std::string("a").append(std::to_string(++arcs)), t, p, w, 1));
    return *this;
  }
  // These lookups give the pointers that the net's own queries take as arguments.
  const Place* P(const std::string& id) const { return net->findPlaceById(id); }
  const Trans* T(const std::string& id) const { return net->findTransById(id); }
};

}  // namespace testnet

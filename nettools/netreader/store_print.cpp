// The store's printed forms: the dump by identifier, brennic's dump in
// creation order, and the VEXA writer.
#include <cstdio>
#include <fstream>
#include <ostream>
#include <string>
#include <unistd.h>

#include "nettools/netreader/store_net.hpp"

namespace netreader {
namespace {

void PrintLinks(std::ostream& out, const char* title, const ArcValuation& links) {
  out << "  " << title << " : " << links.size() << " arcs\n";
  for (const auto& [id, w] : links) out << "    " << id << " : " << w << '\n';
}

// The length counts bytes, so the VEXA reader takes exactly that many and a text may itself hold
// commas or parentheses: "p,1" becomes "3:p,1", an empty text "0:".
std::string Counted(const std::string& text) {
  return std::to_string(text.size()) + ":" + text;
}

}  // namespace

void Node::Print(std::ostream& out) const {
  out << Name << ", Id " << Id << " : \n";
  PrintLinks(out, "In", In);
  PrintLinks(out, "Out", Out);
}

void Transition::Print(std::ostream& out) const {
  Node::Print(out);
  // Action is filled on first demand, so this call must come before Action is read directly below.
  ComputeAction();
  out << "  Action : " << Action.size() << " modifications\n";
  for (const auto& [id, w] : Action) out << "    " << id << " : " << w << '\n';
}

void StoreNet::Print(std::ostream& out) const {
  out << NbPlaces() << " places; " << NbTransitions() << " transitions\n";
  out << "Places : \n";
  for (const auto& [id, node] : Places) node->Print(out);
  out << "Transitions : \n";
  for (const auto& [id, node] : Transitions) node->Print(out);
}

void StoreNet::PrintByCreation(std::ostream& out) const {
  auto node = [&](const Node* n) {
    out << n->GetName() << ", Id " << n->GetId() << " : \n";
    out << "  In : " << n->LinksIn().size() << " arcs\n";
    for (const auto& [src, w] : n->LinksIn()) {
      // Links hold summed weights: two arcs of weights 1 and 2 between the same nodes print as one
      // line with Val 3. at() throws if a link names an identifier absent from Nodes.
      out << "    " << Nodes.at(src)->GetName() << " -> " << n->GetName() << " Val : " << w
          << '\n';
    }
    out << "  Out : " << n->LinksOut().size() << " arcs\n";
    for (const auto& [dst, w] : n->LinksOut()) {
      out << "    " << n->GetName() << " -> " << Nodes.at(dst)->GetName() << " Val : " << w
          << '\n';
    }
  };
  out << NbPlaces() << " places; " << NbTransitions() << " transitions\n";
  out << "Places : \n";
  for (const Node* p : PlaceOrder) {
    node(p);
    out << "  Initial marking: " << static_cast<const Place*>(p)->GetInitial() << '\n';
  }
  out << "Transitions : \n";
  for (const Node* t : TransitionOrder) node(t);
}

void StoreNet::PrintVEXA(const char* fileName) const {
  const std::string target = fileName;
  // Being in the target's directory keeps the later rename within one file system; the process id
  // keeps two processes from sharing a temporary file.
  const std::string temp = target + ".tmp" + std::to_string(::getpid());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return;
    out << "DB()\n";
    // Nodes go out before arcs, since the reader refuses a CA whose ends it has not yet met.
    for (const auto& [id, node] : Places) {
      const auto* p = static_cast<const Place*>(node);
      out << "CN(5:place," << id << ")\n";
      out << "CT(4:name," << id << "," << Counted(p->GetName()) << ")\n";
      out << "CT(6:domain," << id << ",4:null)\n";
      // A place starts at marking 0, so leaving the line out reads back the same.
      if (p->GetInitial() != 0) {
        out << "CT(7:marking," << id << "," << Counted(std::to_string(p->GetInitial())) << ")\n";
      }
    }
    for (const auto& [id, node] : Transitions) {
      out << "CN(10:transition," << id << ")\n";
      out << "CT(4:name," << id << "," << Counted(node->GetName()) << ")\n";
      out << "CT(5:guard," << id << ",4:true)\n";
      out << "CT(8:priority," << id << ",1:0)\n";
    }
    // Parallel arcs stay separate here, each with its own weight. CA comes before its valuation,
    // which the reader refuses for an unknown arc.
    for (const auto& [id, arc] : Arcs) {
      out << "CA(3:arc," << id << "," << arc.Source << "," << arc.Target << ")\n";
      out << "CT(9:valuation," << id << "," << Counted(std::to_string(arc.Weight)) << ")\n";
    }
    out << "FB()\n";
    // Flushing makes a late write error, such as a full disk, show in the test below, before the
    // target is touched.
    out.flush();
    if (!out) {
      out.close();
      std::remove(temp.c_str());
      return;
    }
  }
  // The stream's block has ended, so the file is closed before it takes the target's name. If the
  // rename fails, the old target stays.
  if (std::rename(temp.c_str(), target.c_str()) != 0) std::remove(temp.c_str());
}

}  // namespace netreader

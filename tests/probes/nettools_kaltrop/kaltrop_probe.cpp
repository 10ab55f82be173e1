// Exposes kaltrop's net model and reachability loops to shell tests:
//   kaltrop_probe net NET [FORMULA [INTERFACE]]   the net as printed, then its
//                                                 observable set
//   kaltrop_probe reach K NET BOUND               ReachableBDD<K> (K = 1, 2, 3),
//                                                 then "states N nodes B"
#include <iostream>
#include <string>

#include "nettools/kaltrop/entry.hpp"
#include "nettools/kaltrop/kaltrop.hpp"

int main(int argc, char** argv) {
  using namespace kaltrop;
  const std::string cmd = argc > 1 ? argv[1] : "";
  if (cmd == "net" && argc >= 3) {
    net n(argv[2], argc > 3 ? argv[3] : "", argc > 4 ? argv[4] : "");
    std::cout << n << "observable " << n.Observable << "\n";
    return 0;
  }
  if (cmd == "reach" && argc == 5) {
    const std::string k = argv[2];
    net n(argv[3]);
    {
      Kaltrop enc(n, ReadBound(argv[4]));
      bdd_gbc_hook(nullptr);
      bdd R = k == "1" ? enc.ReachableBDD1() : k == "2" ? enc.ReachableBDD2() : enc.ReachableBDD3();
      std::cout << "states " << StateCount(enc, R) << " nodes " << bdd_nodecount(R)
                << "\n";
    }
    bdd_done();
    return 0;
  }
  std::cerr << "usage: kaltrop_probe net NET [FORMULA [INTERFACE]] | reach K NET BOUND\n";
  return 2;
}

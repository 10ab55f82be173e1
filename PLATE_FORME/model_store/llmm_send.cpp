// Model store: sending a model to the front-end, page by page, sub-pages
// framed by CD(box) and CD(0).
#include <algorithm>
#include <vector>

#include "PLATE_FORME/model_store/llmm_internal.hpp"
#include "PLATE_FORME/vexa/vexa_constructor.hpp"
#include "TOOL_API/images.hpp"
#include "TOOL_API/interface_environnement.hpp"

namespace low_level_model_management {

namespace internal {

void send_to_client(const vexa_instruction& i) {
  interface_environnement::send_vexa_instruction(interface_environnement::side::client, i);
}

namespace {

// Sends root and the pages its boxes open; on_path holds the pages being
// sent, so a box opening one of them is refused instead of repeating them
// forever.
void send_page_tree(model_description& m_w, const page_description& root, std::vector<vexa_page_id>& on_path) {
  trace("--> SEND_PAGE_TREE (ROOT)");
  write_page(root, services_fichiers::empty_file_link, true);
  on_path.push_back(root.page_id);
  for (std::int32_t rank = 1; rank <= root.nb_boxes; ++rank) {
    const programme d = loc_get_box_n_dsc(root, rank);
    const vexa_obj_id c = glst_vexa_instructions::get_nieme_arg_int(instr_list::contenu(d), 2);
    if (c < 0) throw range_failure("SEND_PAGE_TREE : negative box number");
    const vexa_page_id s = get_id_page_from_box(m_w, c, root.page_id);
    trace("Page associee a la boite" + images::integer(c) + ":" + images::integer(s));
    if (s == -1) continue;
    if (std::find(on_path.begin(), on_path.end(), s) != on_path.end())
      fail("SEND_PAGE_TREE : Box #" + vexa_obj_id_to_string(c) + " of page #" + vexa_page_id_to_string(root.page_id) +
           " opens page #" + vexa_page_id_to_string(s) + ", which is being sent already");
    send_to_client(vexa_constructor::make_get_into_page(c));
    page_description sub;
    get_page_desc(m_w, s, sub);
    send_page_tree(m_w, sub, on_path);
    send_to_client(vexa_constructor::make_get_into_page(0));
  }
  on_path.pop_back();
  trace("<-- SEND_PAGE_TREE");
}

} // namespace
} // namespace internal

using namespace internal;

void send_model_to_parvis(model_description& m_w) {
  check_started();
  trace("--> SEND_MODEL_TO_PARVIS (M_W)");
  send_to_client(vexa_constructor::make_debut_ensemble());
  if (m_w.is_hierarchical) {
    std::vector<vexa_page_id> on_path;
    send_page_tree(m_w, m_w.root_page, on_path);
  } else {
    write_page(m_w.root_page, services_fichiers::empty_file_link, true);
  }
  send_to_client(vexa_constructor::make_fin_ensemble());
  trace("<-- SEND_MODEL_TO_PARVIS");
}

} // namespace low_level_model_management

// Model store: the pages of a hierarchical model, reached through the
// structure page (one "page" node per page, "hlink" connectors between
// them) and through boxes.
#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "PLATE_FORME/model_store/llmm_internal.hpp"
#include "PLATE_FORME/vexa/vexa_constructor.hpp"
#include "TOOL_API/images.hpp"

namespace low_level_model_management {

namespace internal {
namespace {

// A create_text carries its name, its object number and its value as arguments 1, 2 and 3, so the
// name is tested here and callers read the page number from argument 3.
bool is_pagenb(const vexa_instruction& i) {
  return i.instruction == T::create_text &&
         glst_vexa_instructions::get_nieme_arg_str(i, 1) == id_txt_for_pag_id;
}

// The entry of the page table holding page_id (reading the entries not
// yet read on the way), nullptr when none.
page_description* scan(model_description& ms, vexa_page_id page_id) {
  // The search stops at the first match, so later entries stay unread. A page file that cannot be
  // read raises out of the scan, even when another page was wanted. The pointer returned leads
  // into the page table and must not be kept while the table grows.
  for (std::int32_t i = 1; i <= ms.number_of_pages; ++i) {
    if (is_placeholder(entry(ms, i)) && ms.path.l != 0) manage_default_page(ms, get_id_extra_page_n(ms, i), i);
    if (entry(ms, i).page_id == page_id) return &entry(ms, i);
  }
  return nullptr;
}

// The structure object number to hand out and the one after it must both
// exist; checked before the model changes.
void require_structure_number(const model_description& m) {
  // The last number accepted is 2147483646: the counter then moves to 2147483647 and the next call
  // is refused, so the increment in put_in_structure cannot overflow.
  if (m.current_gs_node_id == std::numeric_limits<std::int32_t>::max())
    throw range_failure("STRUCTURE PAGE : no object number left");
}

// Both instructions must already carry current_gs_node_id. The counter moves on after the pair is
// placed, so a failure in put_object_in_page leaves it where it was.
void put_in_structure(model_description& m, const vexa_instruction& a, const vexa_instruction& b) {
  programme d;
  d = instr_list::ajouter_queue(a, d);
  d = instr_list::ajouter_queue(b, d);
  put_object_in_page(m.structure, d);
  ++m.current_gs_node_id;
}

} // namespace

// Example: nodes 2, 5 and 3 name pages 1, 4 and 7. Page 1 is the root and is dropped, the pairs
// sort to (3, 7) and (5, 4), and the result is 7, 4: table entry 1 stands for page 7 and entry 2
// for page 4.
std::vector<vexa_page_id> extra_page_ids(const page_description& structure) {
  // Page nodes by object number: the order does not depend on how the
  // store spreads its objects over its sub-tables.
  std::vector<std::pair<vexa_obj_id, vexa_page_id>> pages;
  for (std::int32_t rank = 1; rank <= structure.nb_nodes; ++rank) {
    const programme d = loc_get_node_n_dsc(structure, rank);
    // The first page number text of a node decides; the loop leaves the node after it, whether it
    // was kept, was the root's or could not be converted.
    for (const auto* n = d.premier.get(); n; n = n->suivant.get()) {
      if (!is_pagenb(n->obj)) continue;
      vexa_page_id id = -1;
      try {
        id = string_to_vexa_page_id(glst_vexa_instructions::get_nieme_arg_str(n->obj, 3));
      } catch (const range_failure&) {
        break;  // not a decimal page number: it names no page
      }
      if (id != root_page_id) pages.emplace_back(get_vexa_id(d), id);
      break;
    }
  }
  std::sort(pages.begin(), pages.end());
  std::vector<vexa_page_id> ids;
  ids.reserve(pages.size());
  for (const auto& p : pages) ids.push_back(p.second);
  return ids;
}

void read_placeholders(model_description& m) {
  if (m.path.l == 0) return;  // built in memory: every page is there
  // Reading one entry does not shift the others: the identifier of an unread entry comes from its
  // index in the structure's sorted list, not from its neighbours in the table.
  for (std::int32_t i = 1; i <= m.number_of_pages; ++i)
    if (is_placeholder(entry(m, i))) manage_default_page(m, get_id_extra_page_n(m, i), i);
}

} // namespace internal

using namespace internal;

// Page numbers here are 1-based positions in the table of extra pages, not page identifiers, and
// the root page is not counted. Nothing is read from disk, so the model can stay const.
vexa_page_id get_id_extra_page_n(const model_description& ms, std::int32_t page_number) {
  check_started();
  if (!ms.is_hierarchical) fail("GET_PAGE_ID : only root pages are accepted for \"flat\" models");
  if (!ms.other_pages) fail("GET_PAGE_ID : Panic, No extra page in model");
  if (page_number < 1) throw range_failure("GET_ID_EXTRA_PAGE_N : page number below 1");
  if (page_number > ms.number_of_pages)
    fail("GET_PAGE_ID : You cannot access page #" + images::integer(page_number) + " while there are only" +
         images::integer(ms.number_of_pages));
  // A page already in the table answers for itself; a page of a loaded
  // model not yet read is the one its entry stands for in the structure.
  const page_description& e = entry(ms, page_number);
  if (!is_placeholder(e)) return e.page_id;
  const std::vector<vexa_page_id> ids = extra_page_ids(ms.structure);
  // After a load, number_of_pages is the structure's node count less one, while ids leaves out
  // nodes without a usable page number. With 4 nodes, one for the root and one unnumbered,
  // number_of_pages is 3 but ids holds 2, so entry 3 fails here.
  if (static_cast<std::size_t>(page_number) > ids.size())
    fail("GET_PAGE_ID : Panic, information about the page is incorrect");
  return ids[static_cast<std::size_t>(page_number) - 1];
}

// The model is not const because scan may read pages from disk into the table. The root is
// answered first, which lets flat models through for that page.
type_page get_page_type(model_description& ms, vexa_page_id page_id) {
  check_started();
  if (page_id == root_page_id) return type_page::DIRECT;
  if (!ms.is_hierarchical) fail("GET_PAGE_TYPE : only root pages are accepted for \"flat\" models");
  if (!ms.other_pages) fail("GET_PAGE_TYPE : No extra page in model");
  const page_description* p = scan(ms, page_id);
  if (!p) fail("GET_PAGE_TYPE : Cannot find the description of page #" + vexa_page_id_to_string(page_id));
  return p->tp_page;
}

void get_page_desc(model_description& ms, vexa_page_id page_id, page_description& page_desc) {
  check_started();
  trace("--> GET_PAGE_DESC (MS, " + vexa_page_id_to_string(page_id) + ", PAGE_DESC)");
  if (page_id == root_page_id) {
    page_desc = ms.root_page;
  } else {
    if (!ms.is_hierarchical) fail("GET_PAGE_DESC : You cannot use this primitive whith a \"flat\" formalism");
    if (!ms.other_pages) fail("GET_PAGE_DESC : No extra page in the model");
    const page_description* p = scan(ms, page_id);
    if (!p) fail("GET_PAGE_DESC : Cannot find the description of page #" + vexa_page_id_to_string(page_id));
    // The type is known once scan has the entry, so a link page is refused after it may have been
    // read, and page_desc is left unchanged.
    if (p->tp_page == type_page::LINK) fail("GET_PAGE_DESC : Cannot access that way to a link page");
    page_desc = *p;
  }
  trace("<-- GET_PAGE_DESC");
}

vexa_page_id get_id_page_from_box(model_description& ms, vexa_obj_id box_id, vexa_page_id pag_of_box_id) {
  check_started();
  trace("--> GET_ID_PAGE_FROM_BOX (MS, " + vexa_obj_id_to_string(box_id) + ", RESULT, " +
        vexa_page_id_to_string(pag_of_box_id) + ")");
  page_description page;
  if (pag_of_box_id == root_page_id) {
    page = ms.root_page;
  } else {
    if (!ms.is_hierarchical)
      fail("GET_ID_PAGE_FROM_BOX : You cannot get information from an extra page when the model is flat");
    // Tested before get_page_desc, which also refuses link pages, so that the failure traced names
    // this function.
    if (get_page_type(ms, pag_of_box_id) == type_page::LINK)
      fail("GET_ID_PAGE_FROM_BOX : function not supported for link pages");
    get_page_desc(ms, pag_of_box_id, page);
  }
  for (std::int32_t rank = 1; rank <= page.nb_boxes; ++rank) {
    const programme d = loc_get_box_n_dsc(page, rank);
    for (const auto* n = d.premier.get(); n; n = n->suivant.get()) {
      const vexa_instruction& i = n->obj;
      // In a create_box, argument 2 is the box number and argument 3 the related page; other lines
      // of the description are passed over.
      if (i.instruction != T::create_box || glst_vexa_instructions::get_nieme_arg_int(i, 2) != box_id) continue;
      const std::int32_t r = glst_vexa_instructions::get_nieme_arg_int(i, 3);
      // The lowest 32-bit value has no positive counterpart, so the negation below would overflow.
      if (r == std::numeric_limits<std::int32_t>::min()) throw range_failure("GET_ID_PAGE_FROM_BOX : related page");
      trace("<-- GET_ID_PAGE_FROM_BOX");
      // 0 and -1 both mean no related page, so -1 is not turned into page 1. Other negative values
      // lose their sign: -7 gives page 7.
      if (r == 0 || r == -1) return -1;
      return r > 0 ? r : -r;
    }
  }
  fail("GET_ID_PAGE_FROM_BOX : Box #" + vexa_obj_id_to_string(box_id) + "does not exist in page #" +
       vexa_page_id_to_string(pag_of_box_id));
}

vexa_page_id get_id_page_from_box(model_description& ms, const extended_vexa_id& box) {
  return get_id_page_from_box(ms, get_obj_id(box), get_pag_id(box));
}

void put_page_in_model(model_description& the_model, const page_description& the_page, bool this_is_root_page) {
  check_started();
  trace("--> PUT_PAGE_IN_MODEL (THE_PAGE," + images::boolean(this_is_root_page) + ")");
  // Checked before a page is stored, so that running out of numbers does not leave a page in the
  // model without its structure node.
  require_structure_number(the_model);
  if (this_is_root_page) {
    // The root can be put once, while the stored root page is still empty. It gets a structure
    // node below like an extra page, in a flat model too.
    if (!is_page_empty(the_model.root_page)) fail("PUT_PAGE_IN_MODEL : The root page already exist!!!");
    the_model.root_page = the_page;
  } else {
    if (!the_model.is_hierarchical) fail("PUT_PAGE_IN_MODEL : only root pages are accepted for \"flat\" models");
    if (!the_model.other_pages) {
      the_model.other_pages = new_page_table();
    } else {
      // A page not yet read would otherwise count as a free entry.
      read_placeholders(the_model);
      for (std::int32_t i = 1; i <= the_model.number_of_pages; ++i)
        if (entry(the_model, i).page_id == the_page.page_id)
          fail("PUT_PAGE_IN_MODEL : The page #" + vexa_page_id_to_string(the_page.page_id) +
               " already exist in the model");
    }
    std::int32_t free = get_new_place_for_page(the_model.other_pages);
    if (free == 0) {
      // Taken before the table grows, so it is the first of the new entries: with 5 entries in
      // use, free becomes 6.
      free = static_cast<std::int32_t>(the_model.other_pages->size()) + 1;
      grow_page_table(the_model.other_pages);
    }
    entry(the_model, free) = the_page;
    ++the_model.number_of_pages;
  }
  // The node and its text share this number, which ties the page number to the node. With g at 4
  // and page 9, node 4 gets a text naming page 9 and the counter becomes 5.
  const std::int32_t g = the_model.current_gs_node_id;
  put_in_structure(the_model, vexa_constructor::make_creer_noeud(id_node_repr_page, g),
                   vexa_constructor::make_creer_texte(id_txt_for_pag_id, g, vexa_page_id_to_string(the_page.page_id)));
  trace("<-- PUT_PAGE_IN_MODEL");
}

void link_two_pages(vexa_obj_id box_number, model_description& the_model, vexa_page_id father_page,
                    vexa_page_id daughter_page) {
  check_started();
  trace("--> LINK_TWO_PAGES (" + vexa_obj_id_to_string(box_number) + ", THE_MODEL, " +
        vexa_page_id_to_string(father_page) + ", " + vexa_page_id_to_string(daughter_page) + ")");
  require_structure_number(the_model);
  const std::string father_text = vexa_page_id_to_string(father_page);
  const std::string daughter_text = vexa_page_id_to_string(daughter_page);
  vexa_page_id father_node = -1;
  vexa_page_id daughter_node = -1;
  // -1 marks a page not found yet, so the search ends once both are set. Only the structure page
  // is searched, and no extra page is read from disk.
  for (std::int32_t rank = 1; rank <= the_model.structure.nb_nodes && (father_node == -1 || daughter_node == -1);
       ++rank) {
    const programme d = loc_get_node_n_dsc(the_model.structure, rank);
    for (const auto* n = d.premier.get(); n; n = n->suivant.get()) {
      if (!is_pagenb(n->obj)) continue;
      const std::string t = glst_vexa_instructions::get_nieme_arg_str(n->obj, 3);
      if (t == father_text)
        father_node = string_to_vexa_page_id(t);
      else if (t == daughter_text)
        daughter_node = string_to_vexa_page_id(t);
    }
  }
  // Both failures come before the structure is changed, so a refused link leaves the model as it
  // was.
  if (father_node == -1) fail("LINK_TWO_PAGES : cannot find father page #" + father_text + " in structure graph");
  if (daughter_node == -1)
    fail("LINK_TWO_PAGES : cannot find daughter page #" + daughter_text + " in structure graph");
  // The connector and its text share this number. The text records box_number as given: no page is
  // searched for that box, so the caller must pass one that exists.
  const std::int32_t g = the_model.current_gs_node_id;
  put_in_structure(the_model, vexa_constructor::make_creer_connecteur(id_rac_link_page, g, father_node, daughter_node),
                   vexa_constructor::make_creer_texte(id_txt_for_box_id, g, vexa_obj_id_to_string(box_number)));
  trace("<-- LINK_TWO_PAGES");
}

} // namespace low_level_model_management

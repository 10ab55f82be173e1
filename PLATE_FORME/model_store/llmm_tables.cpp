// Model store: placing objects in a page's tables, finding them by number
// or rank, reading descriptions, removing a page from a model.
#include "PLATE_FORME/model_store/llmm_internal.hpp"
#include "TOOL_API/images.hpp"

namespace low_level_model_management {

namespace internal {

namespace {

using chv = glst_chaine_variables::internal_glst_chv;

std::int32_t int_arg(const vexa_instruction& i, std::int32_t n) {
  return glst_vexa_instructions::get_nieme_arg_int(i, n);
}

bool is_creation(T t) { return t == T::create_node || t == T::create_arc || t == T::create_box; }

// Ranks run through the sub-tables by index and then by slot, so they follow the number modulo 16
// and not the order of creation: of nodes 1, 2 and 16, node 16 has rank 1. Ranks below 1 are left
// to require_rank, which the public queries call first.
programme rank_lookup(const tab_obj& table, std::int32_t count, std::int32_t pos, std::string_view op,
                      std::string_view kind) {
  check_started();
  if (pos > count) fail(std::string(op) + " : " + std::string(kind) + " number " + images::integer(pos) + " does not exist");
  bool used = false;
  for (const el_tab_obj& e : table) used = used || e.sub_tab != nullptr;
  if (!used) fail(std::string(op) + " : No page");
  return get_obj_from_pos(table, pos);
}

void require_rank(std::int32_t pos) {
  if (pos < 1) throw range_failure("rank below 1");
}

} // namespace

// Creations and texts carry the object's number as second argument, positions as first. Both must
// yield it, because a node's list may begin with a position and its slot is still recognised by
// its first instruction.
vexa_obj_id get_vexa_id(const vexa_instruction& i) {
  switch (i.instruction) {
  case T::create_node:
  case T::create_arc:
  case T::create_text:
  case T::create_multi_text:
  case T::create_box: return int_arg(i, 2);
  case T::object_position:
  case T::text_position: return int_arg(i, 1);
  default: fail("GET_VEXA_ID : " + type_name(i.instruction) + " instruction should never appear here");
  }
}

// Reads from the list's current cell. An empty list gives -1, which find_in_sub_tab takes as the
// end of the filled slots.
vexa_obj_id get_vexa_id(const programme& l) {
  for (const auto* n = l.courant.get(); n; n = n->suivant.get()) {
    const vexa_obj_id id = get_vexa_id(n->obj);
    if (id != -1) return id;
  }
  return -1;
}

// Slots count from 1. The bound is the vector's real length and not size_here, because another
// holder may have emptied it. The reference lasts only until the sub-table next grows, since
// resize may move the slots.
programme& slot(const el_tab_obj& e_tab, std::int32_t ind) {
  if (!e_tab.sub_tab || ind < 1 || static_cast<std::size_t>(ind) > e_tab.sub_tab->size())
    throw range_failure("SUB_TAB : slot index");
  return (*e_tab.sub_tab)[static_cast<std::size_t>(ind) - 1];
}

// Gives ind 0 for an absent object, unless realloc allows taking the next slot, which is then
// marked new. That slot is only reserved: the caller must store an instruction carrying id_obj in
// it.
place find_in_sub_tab(el_tab_obj& e_tab, vexa_obj_id id_obj, bool realloc) {
  place result;
  bool take = false;
  if (!e_tab.sub_tab) {
    if (!realloc) return result;
    e_tab.sub_tab = std::make_shared<std::vector<programme>>(static_cast<std::size_t>(increment_objects));
    e_tab.slot_of = std::make_shared<std::unordered_map<vexa_obj_id, std::int32_t>>();
    take = true;
  } else if (e_tab.slot_of && e_tab.sub_tab->size() >= static_cast<std::size_t>(e_tab.size_here)) {
    // Slots in use always begin with their object's own number.
    const auto at = e_tab.slot_of->find(id_obj);
    // The map is shared by copies but size_here is not, so an entry beyond this holder's own count
    // is treated as absent.
    if (at != e_tab.slot_of->end() && at->second <= e_tab.size_here) result = {at->second, false};
    take = result.ind == 0 && realloc;
  } else {
    // Reached without a map, or when the vector is shorter than size_here. If another holder
    // emptied it, slot throws here, where a map entry would have pointed past the end.
    for (std::int32_t i = 1; i <= e_tab.size_here; ++i) {
      const vexa_obj_id here = get_vexa_id(slot(e_tab, i));
      if (here == id_obj) {
        result = {i, false};
        break;
      }
      if (here == -1) break;
    }
    take = result.ind == 0 && realloc;
  }
  if (take) {
    // A full vector grows before the count rises: the 31st object finds 30 slots all in use, gets
    // 60 and takes slot 31.
    if (e_tab.sub_tab->size() == static_cast<std::size_t>(e_tab.size_here))
      e_tab.sub_tab->resize(e_tab.sub_tab->size() + static_cast<std::size_t>(increment_objects));
    ++e_tab.size_here;
    result = {e_tab.size_here, true};
    // Without this entry the next lookup by the map would miss the object and take a second slot
    // for it.
    if (e_tab.slot_of) (*e_tab.slot_of)[id_obj] = e_tab.size_here;
    trace("Remplissage de la table :" + images::integer(e_tab.size_here) + "/" +
          images::integer(static_cast<std::int64_t>(e_tab.sub_tab->size())));
  }
  trace("Indice rendu :" + images::integer(result.ind));
  return result;
}

// Object 35 goes to index 35 mod 16 = 3. Negative numbers are turned away because % keeps their
// sign and the cast would make a huge index. el_t_obj is set even when the object is not found.
place find_the_right_place(tab_obj& hash_tab, vexa_obj_id id_obj, el_tab_obj*& el_t_obj, bool realloc) {
  if (id_obj < 0) throw range_failure("FIND_THE_RIGHT_PLACE : no sub-table for a negative number");
  el_t_obj = &hash_tab[static_cast<std::size_t>(id_obj % max_h_coding)];
  return find_in_sub_tab(*el_t_obj, id_obj, realloc);
}

// Points at the stored description itself, so callers change it in place; null when absent. Do not
// keep the pointer across a placement, which may resize the sub-table.
programme* lookup(const tab_obj& table, vexa_obj_id id_obj) {
  el_tab_obj* e = nullptr;
  tab_obj& t = const_cast<tab_obj&>(table);  // no slot is taken without realloc
  const place p = find_the_right_place(t, id_obj, e, false);
  return p.ind == 0 ? nullptr : &slot(*e, p.ind);
}

// With 2, 0 and 3 objects in the first sub-tables, rank 4 becomes 2 after the first and names slot
// 2 of the third. The result shares its cells with the page, hence the deep copies made by the
// public queries.
programme get_obj_from_pos(const tab_obj& hash_tab, std::int32_t pos) {
  trace("--> GET_OBJ_FROM_POS (HASH_TAB, " + images::integer(pos) + ")");
  programme result;
  for (const el_tab_obj& e : hash_tab) {
    if (pos > e.size_here) {
      pos -= e.size_here;
      continue;
    }
    result = slot(e, pos);
    break;
  }
  if (instr_list::est_vide(result)) trace_warning("GET_OBJ_FROM_POS : Warning, no VEXA instruction returned");
  trace("<-- GET_OBJ_FROM_POS");
  return result;
}

programme loc_get_node_n_dsc(const page_description& page, std::int32_t pos) {
  return rank_lookup(page.nodes, page.nb_nodes, pos, "LOC_GET_NODE_N_DSC", "Node");
}
programme loc_get_connector_n_dsc(const page_description& page, std::int32_t pos) {
  return rank_lookup(page.connectors, page.nb_connectors, pos, "LOC_GET_CONNECTOR_N_DSC", "Connector");
}
programme loc_get_box_n_dsc(const page_description& page, std::int32_t pos) {
  return rank_lookup(page.boxes, page.nb_boxes, pos, "LOC_GET_BOX_N_DSC", "Box");
}

programme deep_copy(const programme& p) {
  programme copy;
  glst_vexa_instructions::duplicate_vexa_program(p, copy);
  return instr_list::premier_element(copy);
}

} // namespace internal

using namespace internal;

void put_object_in_page(page_description& page_desc, const programme& obj_description) {
  place_objects(page_desc, obj_description, true);
}

// The page takes the instructions themselves, and each cell of the list is
// released once its instruction is placed: the list and the page's tables
// are never both whole in memory.
void put_object_in_page(page_description& page_desc, programme&& obj_description) {
  programme taken = std::move(obj_description);
  // Emptied explicitly: cells still reachable from the caller's list would fail the use_count test
  // in place_objects and not be released.
  obj_description = programme{};
  place_objects(page_desc, taken, false, true);
}

namespace internal {

void place_objects(page_description& page_desc, const programme& obj_description, bool copy_each) {
  programme shared = obj_description;
  place_objects(page_desc, shared, copy_each, false);
}

// Instructions are placed in list order, so an object must be created before its texts and
// positions, here or by an earlier call. On failure the instructions already placed stay in the
// page, and a consumed list has already been emptied.
void place_objects(page_description& page_desc, programme& obj_description, bool copy_each, bool consume) {
  check_started();
  // Asked once, so that no trace text is built per instruction when the category is off.
  const bool tracing =
      utilitaires_traces::is_trace_set(utilitaires_traces::categorie_de_traces::u_low_level_model_management);
  trace("--> PUT_OBJECT_IN_PAGE (PAGE_DESC, OBJ_DESCRIPTION)");
  if (tracing) {
    for (const auto* n = obj_description.premier.get(); n; n = n->suivant.get()) trace("        " + trace_text(n->obj));
  }
  // Consuming: the list lets go of its cells, and each cell goes once its
  // instruction is placed (the instruction's arguments stay shared).
  instr_list::node_ref held;
  if (consume) {
    // The header is cleared because its reference would keep the first cell alive and, through the
    // links, every cell after it.
    held = obj_description.premier;
    obj_description = programme{};
  }
  const auto* first = consume ? held.get() : obj_description.premier.get();
  // When consuming, the end of the body has already moved held on and may have freed the cell n
  // points to, so the next cell comes from held. A continue in the body would skip that step and
  // place the same cell again.
  for (const auto* n = first; n; n = consume ? held.get() : n->suivant.get()) {
    const vexa_instruction& i = n->obj;
    if (tracing) trace("=====> Travail sur l'instruction " + trace_text(i));
    const vexa_instruction copy = copy_each ? glst_vexa_instructions::duplicate_vexa_instruction(i) : i;
    switch (i.instruction) {
    case T::begin_model:
    case T::end_model:
      trace_warning("PUT_OBJECT_IN_PAGE : Warning, " + type_name(i.instruction) + " is ignored");
      break;
    case T::create_node:
    case T::create_arc:
    case T::create_box: {
      tab_obj& table = i.instruction == T::create_node  ? page_desc.nodes
                       : i.instruction == T::create_arc ? page_desc.connectors
                                                        : page_desc.boxes;
      std::int32_t& count = i.instruction == T::create_node  ? page_desc.nb_nodes
                            : i.instruction == T::create_arc ? page_desc.nb_connectors
                                                             : page_desc.nb_boxes;
      el_tab_obj* e = nullptr;
      // A number already present gets its existing slot: a second creation of node 5 is appended
      // to the first one's list, and nb_nodes does not rise.
      const place p = find_the_right_place(table, get_vexa_id(i), e, true);
      programme& d = slot(*e, p.ind);
      d = instr_list::ajouter_queue(copy, d);
      // rank_lookup tests ranks against this count before walking the slots, so both must rise
      // together.
      if (p.new_node) ++count;
      break;
    }
    case T::create_text:
    case T::create_multi_text: {
      const vexa_obj_id id = get_vexa_id(i);
      // The same search order as get_obj_desc, so a number used in two tables leads both to the
      // same object.
      programme* d = lookup(page_desc.nodes, id);
      if (!d) d = lookup(page_desc.boxes, id);
      if (!d) d = lookup(page_desc.connectors, id);
      if (!d)
        fail(i.instruction == T::create_text
                 ? "PUT_OBJECT_IN_PAGE : The corresponding object does not exist (single line text)"
                 : "PUT_OBJECT_IN_PAGE : The corresponding object does not exist (multi-line text)");
      *d = instr_list::ajouter_queue(copy, *d);
      break;
    }
    case T::object_position:
    case T::text_position: {
      const vexa_obj_id id = get_vexa_id(i);
      // Positions go to the head of a node's list but to the tail of a box's. After a creation, a
      // position and then a text position leave a node with text position, position, creation.
      // Connectors are not searched.
      if (programme* d = lookup(page_desc.nodes, id)) {
        *d = instr_list::ajouter_tete(copy, *d);
      } else if (programme* b = lookup(page_desc.boxes, id)) {
        *b = instr_list::ajouter_queue(copy, *b);
      }
      break;
    }
    default: fail("PUT_OBJECT_IN_PAGE : " + type_name(i.instruction) + " instruction should never appear here");
    }
    if (consume) {
      // A cell some other header still reaches keeps its link.
      if (held.use_count() == 1) {
        // The link is taken out before held lets go of the cell, so the freed cell has no
        // successor to release in turn.
        instr_list::node_ref next = std::move(held->suivant);
        held = std::move(next);
      } else {
        held = held->suivant;
      }
    }
  }
  trace("<-- PUT_OBJECT_IN_PAGE");
}

} // namespace internal

programme get_obj_desc(const page_description& page_desc, vexa_obj_id id_obj) {
  check_started();
  trace("--> GET_OBJ_DESC (PAGE_DESC, " + vexa_obj_id_to_string(id_obj) + ")");
  const programme* d = lookup(page_desc.nodes, id_obj);
  if (!d) d = lookup(page_desc.boxes, id_obj);
  if (!d) d = lookup(page_desc.connectors, id_obj);
  if (!d)
    fail("GET_OBJ_DESC : Object " + vexa_obj_id_to_string(id_obj) + " not found in page " +
         vexa_page_id_to_string(page_desc.page_id));
  programme copy = deep_copy(*d);
  trace("<-- GET_OBJ_DESC");
  return copy;
}

// Another page than the root may have to be read into the model's page table, hence the non-const
// model. obj_dsc is assigned only once the object is found.
void get_obj_desc(model_description& model_desc, const extended_vexa_id& e_id_obj, programme& obj_dsc) {
  check_started();
  if (e_id_obj.pag_id == root_page_id) {
    obj_dsc = get_obj_desc(model_desc.root_page, e_id_obj.obj_id);
    return;
  }
  page_description page;
  get_page_desc(model_desc, e_id_obj.pag_id, page);
  obj_dsc = get_obj_desc(page, e_id_obj.obj_id);
}

// The rank is tested before the lookup's check_started, so rank 0 gives range_failure even when
// the store is not started.
programme get_node_n_dsc(const page_description& page_desc, std::int32_t pos, bool) {
  require_rank(pos);
  return deep_copy(loc_get_node_n_dsc(page_desc, pos));
}
programme get_connector_n_dsc(const page_description& page_desc, std::int32_t pos, bool) {
  require_rank(pos);
  return deep_copy(loc_get_connector_n_dsc(page_desc, pos));
}
programme get_box_n_dsc(const page_description& page_desc, std::int32_t pos, bool) {
  require_rank(pos);
  return deep_copy(loc_get_box_n_dsc(page_desc, pos));
}

// The outputs are written only after the whole list is read, so a failure on a node or box leaves
// the caller's values alone.
void get_arc_ends(const programme& full_dsc, vexa_obj_id& start_node, vexa_obj_id& arrival_node) {
  trace("--> GET_ARC_ENDS (FULL_DSC, START_NODE, ARRIVAL_NODE)");
  vexa_obj_id start = -1;
  vexa_obj_id arrival = -1;
  for (const auto* n = full_dsc.premier.get(); n; n = n->suivant.get()) {
    const vexa_instruction& i = n->obj;
    if (i.instruction == T::create_arc) {
      start = integer_to_vexa_obj_id(int_arg(i, 3));
      arrival = integer_to_vexa_obj_id(int_arg(i, 4));
    } else if (i.instruction == T::create_node) {
      fail("GET_ARC_ENDS : It is a node while the description must denote an arc");
    } else if (i.instruction == T::create_box) {
      fail("GET_ARC_ENDS : It is a box while the description must denote an arc");
    }
  }
  start_node = start;
  arrival_node = arrival;
  trace("<-- GET_ARC_ENDS");
}

void get_entity_information(const programme& full_dsc, vt_strings::vstring& entity_class,
                            parvis_classification& entity_typ, vexa_obj_id& entity_id, std::int32_t& pos_v,
                            std::int32_t& pos_h) {
  trace("--> GET_ENTITY_INFORMATION (FULL_DSC, ENTITY_CLASS, ENTITY_TYP, ENTITY_ID, POS_V, POS_H)");
  std::int32_t v = 100;
  std::int32_t h = 100;
  std::int32_t score = 0;
  bool created = false;
  // A creation scores 3 and a position 2, so the scan stops at 5 once one of each is seen, in
  // either order. Two creations before any position make 6, which passes the mark: the list is
  // then read to its end and the last values win.
  for (const auto* n = full_dsc.premier.get(); n && score != 5; n = n->suivant.get()) {
    const vexa_instruction& i = n->obj;
    if (is_creation(i.instruction)) {
      entity_class = glst_vexa_instructions::get_nieme_arg(i, 1);
      entity_id = integer_to_vexa_obj_id(int_arg(i, 2));
      entity_typ = i.instruction == T::create_node  ? parvis_classification::node_entity
                   : i.instruction == T::create_arc ? parvis_classification::connector_entity
                                                    : parvis_classification::box_entity;
      score += 3;
      created = true;
    } else if (i.instruction == T::object_position) {
      v = int_arg(i, 2);
      h = int_arg(i, 3);
      score += 2;
    }
  }
  // No creation means no output was written yet, so the caller's values survive this failure.
  if (!created) {
    trace_error("GET_ENTITY_INFORMATION : The description is not complete");
    for (const auto* n = full_dsc.premier.get(); n; n = n->suivant.get())
      trace_error("                      " + trace_text(n->obj));
    throw model_management_error("GET_ENTITY_INFORMATION");
  }
  pos_v = v;
  pos_h = h;
  trace("<-- GET_ENTITY_INFORMATION");
}

void get_entity_information(const programme& full_dsc, vt_strings::vstring& entity_class,
                            parvis_classification& entity_typ, vexa_obj_id& entity_id) {
  std::int32_t v = 0;
  std::int32_t h = 0;
  get_entity_information(full_dsc, entity_class, entity_typ, entity_id, v, h);
}

chv::liste get_attribute_value(const programme& full_dsc, const vt_strings::vstring& attribute_name) {
  trace("--> GET_ATTRIBUTE_VALUE (FULL_DSC, ATTRIBUTE_NAME)");
  chv::liste result;
  const auto named = [&](const vexa_instruction& i, T t) {
    return i.instruction == t && glst_vexa_instructions::get_nieme_arg(i, 1) == attribute_name;
  };
  for (const auto* n = full_dsc.premier.get(); n; n = n->suivant.get()) {
    if (named(n->obj, T::create_text)) {
      result = chv::ajouter_queue(glst_vexa_instructions::get_nieme_arg(n->obj, 3), result);
      break;
    }
    if (named(n->obj, T::create_multi_text)) {
      // Takes only the unbroken run: two lines of the name, another text, then a third line give
      // two values. The loop may leave n null, so the break must follow before the outer step
      // reads n->suivant.
      for (; n && named(n->obj, T::create_multi_text); n = n->suivant.get())
        result = chv::ajouter_queue(glst_vexa_instructions::get_nieme_arg(n->obj, 5), result);
      break;
    }
  }
  trace("<-- GET_ATTRIBUTE_VALUE");
  return result;
}

// The root page is only emptied and keeps its place, while an extra page leaves the table and
// lowers the index of those after it.
void destroy_page_in_model(model_description& model, vexa_page_id page_identifier) {
  check_started();
  trace("--> DESTROY_PAGE_IN_MODEL (MODEL, " + vexa_page_id_to_string(page_identifier) + ")");
  if (page_identifier == -1) fail("Bad value for parameter PAGE_IDENTIFIER");
  if (page_identifier == root_page_id) {
    dispose_page(model.root_page);
  } else {
    if (!model.is_hierarchical) fail("DESTROY_PAGE_IN_MODEL : only root pages are accepted for \"flat\" models");
    if (!model.other_pages) fail("DESTROY_PAGE_IN_MODEL : Table page is empty");
    // Entries are found by identifier and then shifted down, which would
    // leave pages not yet read under indexes their structure node does not
    // give: read them all first.
    read_placeholders(model);
    std::int32_t found = 0;
    for (std::int32_t i = 1; i <= model.number_of_pages && found == 0; ++i)
      if (entry(model, i).page_id == page_identifier) found = i;
    if (found == 0)
      fail("DESTROY_PAGE_IN_MODEL : The page " + vexa_page_id_to_string(page_identifier) + " does not exist");
    dispose_page(entry(model, found));
    // With four pages and entry 2 removed, entries 3 and 4 move to 2 and 3, then entry 4 is
    // cleared. Otherwise it would go on sharing the sub-tables of the page now at 3.
    for (std::int32_t i = found; i < model.number_of_pages; ++i) entry(model, i) = entry(model, i + 1);
    entry(model, model.number_of_pages) = empty_page;
    --model.number_of_pages;
  }
  trace("<-- DESTROY_PAGE_IN_MODEL");
}

} // namespace low_level_model_management

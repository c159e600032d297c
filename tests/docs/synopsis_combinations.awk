# The command lines a synopsis offers, one a line, for a synopsis of one
# command a line ("tool [-a N [-b]] [-c | -d FILE] ...": brackets around what
# may be left out, " | " between alternatives, "x|y" a choice of value).
# A synopsis offers more lines than can be run; these are enough to find a
# pair it offers that the tool refuses: for each choice between alternatives
# every optional part at once, and each optional part and each alternative
# alone (with what holds it). Values are left as the synopsis names them;
# the first word, the command's name, is left out.
#   awk -f synopsis_combinations.awk SYNOPSIS_LINES
{
  # The name stands before every alternative: "tool -a | -b".
  tokenize(substr($0, length($1) + 2))
  nodes = 0
  at = 1
  root = parseAlternatives()
  # Every choice between alternatives, with every optional part.
  choosers = 0
  for (id = 1; id <= nodes; id++) {
    if (kind[id] == "alt" && count[id] > 1) {
      chooser[++choosers] = id
      choice[id] = 1
    }
  }
  target = 0
  for (;;) {
    print expand(root)
    k = 1
    while (k <= choosers && choice[chooser[k]] == count[chooser[k]]) {
      choice[chooser[k]] = 1
      k++
    }
    if (k > choosers) {
      break
    }
    choice[chooser[k]]++
  }
  # Each optional part, and each alternative, alone; the root alone is the
  # line with nothing optional.
  for (id = 1; id <= nodes; id++) {
    if (id == root || kind[id] == "opt" || (kind[parent[id]] == "alt" && count[parent[id]] > 1)) {
      target = id
      print expand(root)
    }
  }
}

function tokenize(line,    words, w, word) {
  tokens = 0
  split(line, words, " ")
  for (w = 1; w in words; w++) {
    word = words[w]
    while (substr(word, 1, 1) == "[") {
      token[++tokens] = "["
      word = substr(word, 2)
    }
    closing = 0
    while (length(word) > 0 && substr(word, length(word)) == "]") {
      closing++
      word = substr(word, 1, length(word) - 1)
    }
    if (word != "") {
      token[++tokens] = word
    }
    for (; closing > 0; closing--) {
      token[++tokens] = "]"
    }
  }
}

function node(type, holder) {
  nodes++
  kind[nodes] = type
  count[nodes] = 0
  parent[nodes] = holder
  return nodes
}

function adopt(holder, child) {
  child_of[holder, ++count[holder]] = child
  parent[child] = holder
}

function parseAlternatives(    id) {
  id = node("alt", 0)
  adopt(id, parseSequence())
  while (at <= tokens && token[at] == "|") {
    at++
    adopt(id, parseSequence())
  }
  return id
}

function parseSequence(    id, part) {
  id = node("seq", 0)
  while (at <= tokens && token[at] != "|" && token[at] != "]") {
    if (token[at] == "[") {
      at++
      part = node("opt", 0)
      adopt(part, parseAlternatives())
      at++
    } else {
      part = node("word", 0)
      text[part] = token[at++]
    }
    adopt(id, part)
  }
  return id
}

# The node holds the target, or is it.
function holds(id, t) {
  for (; t != 0; t = parent[t]) {
    if (t == id) {
      return 1
    }
  }
  return 0
}

function expand(id,    k, out, piece, pick) {
  if (kind[id] == "word") {
    return text[id]
  }
  if (kind[id] == "opt") {
    return target == 0 || holds(id, target) ? expand(child_of[id, 1]) : ""
  }
  if (kind[id] == "alt") {
    pick = 1
    if (target == 0 && count[id] > 1) {
      pick = choice[id]
    }
    for (k = 1; target != 0 && k <= count[id]; k++) {
      if (holds(child_of[id, k], target)) {
        pick = k
      }
    }
    return expand(child_of[id, pick])
  }
  out = ""
  for (k = 1; k <= count[id]; k++) {
    piece = expand(child_of[id, k])
    if (piece != "") {
      out = out == "" ? piece : out " " piece
    }
  }
  return out
}

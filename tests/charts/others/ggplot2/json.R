# A small JSON writer for truth.json (jsonlite is not installed here).
# Named lists become objects, other lists arrays; an atomic vector becomes an
# array unless it has length one and is not wrapped in I().

json_scalar <- function(v) {
  if (is.null(v) || is.na(v)) return("null")
  if (is.logical(v)) return(if (v) "true" else "false")
  if (is.numeric(v)) return(format(v, digits = 15, scientific = FALSE, trim = TRUE))
  s <- gsub("\\", "\\\\", v, fixed = TRUE)
  paste0("\"", gsub("\"", "\\\"", s, fixed = TRUE), "\"")
}

to_json <- function(v, indent = "") {
  inner <- paste0(indent, " ")
  if (is.null(v)) return("null")
  if (is.list(v) && !is.null(names(v))) {
    fields <- vapply(names(v), function(k)
      paste0(inner, json_scalar(k), ": ", to_json(v[[k]], inner)), "")
    return(paste0("{\n", paste(fields, collapse = ",\n"), "\n", indent, "}"))
  }
  if (is.list(v)) {
    items <- vapply(v, function(e) paste0(inner, to_json(e, inner)), "")
    return(paste0("[\n", paste(items, collapse = ",\n"), "\n", indent, "]"))
  }
  if (length(v) == 1 && !inherits(v, "AsIs")) return(json_scalar(v))
  paste0("[", paste(vapply(unclass(v), json_scalar, ""), collapse = ", "), "]")
}

# Writing truth.json for the R-drawn charts: a small JSON writer (R ships
# none) and the chart entries. Shared by r_base/draw.R and r_lattice/draw.R.

json_value <- function(v) {
  if (is.null(v)) return("null")
  if (is.list(v)) {
    items <- vapply(v, json_value, "")
    if (is.null(names(v))) return(paste0("[", paste(items, collapse = ", "), "]"))
    keys <- vapply(names(v), json_string, "")
    return(paste0("{", paste0(keys, ": ", items, collapse = ", "), "}"))
  }
  items <- if (is.character(v)) vapply(v, json_string, "")
           else if (is.logical(v)) ifelse(v, "true", "false")
           else formatC(v, digits = 15, format = "g", flag = "")
  items <- trimws(items)
  if (length(v) == 1 && !inherits(v, "AsIs")) items
  else paste0("[", paste(items, collapse = ", "), "]")
}

json_string <- function(s) {
  s <- gsub("\\\\", "\\\\\\\\", s)
  s <- gsub("\"", "\\\\\"", s)
  paste0("\"", s, "\"")
}

# One series as given to the plotting call; x and y stay arrays in the JSON.
series <- function(name, colour, x, y, drawn = "line") {
  list(name = name, colour = colour, drawn = drawn, x = I(x), y = I(y))
}

# Cairo's device units put a pixel's centre at .5; the corpus puts it at whole
# numbers.
device_to_pixel <- function(d) d - 0.5

chart_entry <- function(file, style, width, height, log_x, log_y,
                        limits, area, notes, series_list) {
  list(file = file, style = style, width = width, height = height,
       log_x = log_x, log_y = log_y, category_x = FALSE,
       x_min = limits[1], x_max = limits[2], y_min = limits[3], y_max = limits[4],
       area = area, jpeg_of = NULL, notes = notes, series = series_list)
}

# A JPEG copy of a drawn PNG chart, as its own entry.
jpeg_copy <- function(dir, entry, quality) {
  jpg <- sub("\\.png$", sprintf("_q%d.jpg", quality), entry$file)
  status <- system2("convert", c("-quality", quality,
                                 file.path(dir, entry$file), file.path(dir, jpg)))
  stopifnot(status == 0)
  entry$notes <- sprintf("JPEG quality %d of %s; %s", quality, entry$file, entry$notes)
  entry$jpeg_of <- entry$file
  entry$file <- jpg
  entry
}

write_truth <- function(dir, producer, program, charts) {
  truth <- list(producer = producer, program = program, charts = charts)
  writeLines(json_value(truth), file.path(dir, "truth.json"))
}

% Draws the designs with Octave's qt toolkit and writes the frames: the axes' limits and
% the pixels of their Position, where qt draws the axes.
% Usage: octave draw.m DIR DESIGNS FRAMES

1;

function c = colour_of(choice, palette)
  if (choice(1) == "#")
    c = choice;
  else
    c = palette{str2double(choice) + 1};
  end
end

function h = draw_series(s, palette)
  markers = struct("circle", "o", "square", "s", "triangle", "^", "diamond", "d",
                   "plus", "+", "cross", "x");
  dashes = struct("solid", "-", "dashed", "--", "dotted", ":");
  y = s.y;
  if (iscell(y))
    y = cellfun(@(v) ifelse_nan(v), y);
  end
  colour = colour_of(num2str(s.colour), palette);
  rgb = hex2dec({colour(2:3), colour(4:5), colour(6:7)})' / 255;
  h = plot(s.x, y, "color", rgb, "linewidth", 1.5);
  if (strcmp(s.kind, "markers"))
    set(h, "linestyle", "none");
  else
    set(h, "linestyle", dashes.(s.dash));
  end
  if (! strcmp(s.kind, "line"))
    set(h, "marker", markers.(s.marker), "markersize", 7);
    if (isequal(s.filled, true))
      set(h, "markerfacecolor", rgb);
    end
  end
end

function v = ifelse_nan(v)
  if (isempty(v))
    v = NaN;
  end
end

function text = draw_figure(dir, fig, palette)
  graphics_toolkit("qt");
  figure("visible", "off", "position", [0 0 fig.width fig.height]);
  set(gcf, "paperunits", "inches", "paperposition", [0 0 fig.width+0.25 fig.height+0.25] / 100);
  hold on;
  names = {};
  for k = 1:numel(fig.series)
    s = fig.series(k);
    if (iscell(fig.series))
      s = fig.series{k};
    end
    draw_series(s, palette);
    names{end+1} = s.name;
  end
  box on;
  xlabel(fig.xlabel);
  ylabel(fig.ylabel);
  if (ischar(fig.title))
    title(fig.title);
  end
  places = struct("upper_left", "northwest", "upper_right", "northeast",
                  "lower_left", "southwest", "lower_right", "southeast",
                  "outside_right", "northeastoutside");
  if (! strcmp(fig.legend, "none"))
    legend(names, "location", places.(strrep(fig.legend, " ", "_")));
  end
  file = fullfile(dir, [fig.name ".png"]);
  print(gcf, file, "-dpng", "-r100");
  info = imfinfo(file);
  limits = axis();
  set(gca, "units", "normalized");
  p = get(gca, "position");
  area = struct("left", p(1) * info.Width, "right", (p(1) + p(3)) * info.Width,
                "top", (1 - p(2) - p(4)) * info.Height, "bottom", (1 - p(2)) * info.Height);
  if (strcmp(fig.legend, "outside right"))
    area = [];  % qt narrows the axes for such a legend, but their Position stays as it was
  end
  text = sprintf('"%s": %s', fig.name,
                 jsonencode(struct("style", "qt", "x_min", limits(1), "x_max", limits(2),
                                   "y_min", limits(3), "y_max", limits(4), "area", area)));
  close(gcf);
end

args = argv();
order = get(groot, "defaultaxescolororder");
palette = {};
for k = 1:rows(order)
  palette{end+1} = sprintf("#%02x%02x%02x", round(255 * order(k, :)));
end
designs = jsondecode(fileread(args{2}));
frames = {};
for k = 1:numel(designs)
  if (iscell(designs))
    fig = designs{k};
  else
    fig = designs(k);
  end
  frames{end+1} = draw_figure(args{1}, fig, palette);
end
out = fopen(args{3}, "w");
fprintf(out, '{"palette": %s, "frames": {%s}}\n', jsonencode(palette), strjoin(frames, ", "));
fclose(out);

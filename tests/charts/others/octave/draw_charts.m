% Draws every chart of this folder with Octave's graphics toolkits and writes
% truth.json with the values plotted and the axes' limits Octave chose.
% Run through draw.sh (the qt and fltk toolkits need an X display).

1;

function s = ifelse_str(condition, yes, no)
  s = no;
  if (condition)
    s = yes;
  end
end

function start_figure(toolkit, width, height, resolution)
  graphics_toolkit(toolkit);
  visible = ifelse_str(strcmp(toolkit, "fltk"), "on", "off");  % fltk prints only what it shows
  figure("visible", visible, "position", [0 0 width height] * 100 / resolution);
  % a quarter pixel more, or print rounds the picture a pixel short
  set(gcf, "paperunits", "inches", "paperposition", [0 0 width+0.25 height+0.25] / resolution);
end

function entry = finish_chart(file, toolkit, width, height, resolution, lines, names, notes)
  % Prints the current figure and returns its truth.json entry.
  print(gcf, file, "-dpng", sprintf("-r%d", resolution));
  info = imfinfo(file);
  limits = axis();
  series = {};
  for k = 1:numel(lines)
    colour = sprintf("#%02x%02x%02x", round(255 * get(lines(k), "color")));
    drawn = "line";
    if (! strcmp(get(lines(k), "marker"), "none"))
      drawn = "line+markers";
    end
    series{end+1} = struct("name", names{k}, "colour", colour, "drawn", drawn,
                           "x", get(lines(k), "xdata"), "y", get(lines(k), "ydata"));
  end
  entry = struct("file", file, "style", toolkit, "width", info.Width, "height", info.Height,
                 "log_x", strcmp(get(gca, "xscale"), "log"),
                 "log_y", strcmp(get(gca, "yscale"), "log"), "category_x", false,
                 "x_min", limits(1), "x_max", limits(2), "y_min", limits(3), "y_max", limits(4),
                 "area", plot_area(toolkit, info.Width, info.Height),
                 "jpeg_of", [], "notes", notes, "series", {series});
  close(gcf);
end

function area = plot_area(toolkit, width, height)
  % qt draws the axes where their Position says; fltk's print and gnuplot move them.
  if (! strcmp(toolkit, "qt"))
    area = [];
    return;
  end
  set(gca, "units", "normalized");
  p = get(gca, "position");
  area = struct("left", p(1) * width, "right", (p(1) + p(3)) * width,
                "top", (1 - p(2) - p(4)) * height, "bottom", (1 - p(2)) * height);
end

function entry = jpeg_copy(entry, quality)
  name = strrep(entry.file, ".png", sprintf("_q%d.jpg", quality));
  system(sprintf("convert -quality %d %s %s", quality, entry.file, name));
  entry.jpeg_of = entry.file;
  entry.file = name;
  entry.notes = sprintf("%s; JPEG quality %d", entry.notes, quality);
end

charts = {};

% qt: the default look, two series, legend at its default place
start_figure("qt", 640, 480, 100);
t = linspace(0, 4 * pi, 150);
h = plot(t, sin(t) .* exp(-t / 8), t, 0.6 * cos(1.5 * t));
legend("damped", "driven");
charts{end+1} = finish_chart("qt_default_two.png", "qt", 640, 480, 100, h, {"damped", "driven"},
                             "default colours, legend north-east, negative values");
charts{end+1} = jpeg_copy(charts{end}, 75);

% qt: semilogy with grid, title and axis labels
start_figure("qt", 800, 600, 100);
n = 0:2:200;
h = semilogy(n, 0.8 * 0.93 .^ n, n, 0.5 * 0.97 .^ n + 1e-4);
grid on;
title("Residual of two solvers");
xlabel("Iteration");
ylabel("Residual norm");
legend("multigrid", "CG", "location", "southwest");
charts{end+1} = finish_chart("qt_semilogy_grid.png", "qt", 800, 600, 100, h, {"multigrid", "CG"},
                             "semilogy, grid on, title and labels, legend south-west");

% qt: semilogx Bode magnitude, thick line
start_figure("qt", 960, 600, 100);
f = logspace(0, 5, 120);
h = semilogx(f, -20 * log10(sqrt(1 + (f / 300) .^ 2)) + 2, "linewidth", 2.5);
grid on;
xlabel("Frequency (Hz)");
ylabel("Magnitude (dB)");
axis([1 1e5 -60 10]);
charts{end+1} = finish_chart("qt_semilogx_bode.png", "qt", 960, 600, 100, h, {"magnitude"},
                             "semilogx, grid on, line width 2.5, no legend");

% qt: monthly values over years, legend outside to the right
start_figure("qt", 1200, 700, 100);
yr = 2005 + (0:191) / 12;
h = plot(yr, 2000 + 80 * (yr - 2005) + 300 * sin(2 * pi * yr), yr, 1500 + 120 * (yr - 2005));
axis([2005 2021 1000 4000]);
legend("demand", "capacity", "location", "eastoutside");
xlabel("Year");
ylabel("MW");
charts{end+1} = finish_chart("qt_years_legend_outside.png", "qt", 1200, 700, 100, h, {"demand", "capacity"},
                             "x in years 2005..2021, axis() fixed, legend outside east");

% fltk: three series with markers
start_figure("fltk", 720, 540, 100);
x = 1:30;
h = plot(x, 10 + 0.5 * x + 2 * sin(x / 2), "o-", x, 8 + 0.7 * x, "s-", x, 22 - 0.3 * x + cos(x), "^-");
legend("A", "B", "C", "location", "northwest");
charts{end+1} = finish_chart("fltk_markers_three.png", "fltk", 720, 540, 100, h, {"A", "B", "C"},
                             "fltk toolkit, three series with markers, legend north-west");

% fltk: small decimals, fixed limits, small picture
start_figure("fltk", 500, 375, 100);
c = linspace(0, 5, 100);
h = plot(c, 0.0055 * c ./ (0.8 + c), "linewidth", 1.5, "color", [0.8 0.1 0.5]);
axis([0 5 0 0.006]);
xlabel("Concentration (mM)");
ylabel("Rate (mol/s)");
charts{end+1} = finish_chart("fltk_small_decimals.png", "fltk", 500, 375, 100, h, {"rate"},
                             "fltk toolkit, small decimals on y, custom colour, axis() fixed");

% gnuplot: the default look
start_figure("gnuplot", 640, 480, 100);
x = linspace(-3, 3, 121);
h = plot(x, x .^ 3 - 4 * x, x, 3 * tanh(2 * x));
axis([-3 3 -20 20]);
legend("cubic", "tanh");
charts{end+1} = finish_chart("gnuplot_default_two.png", "gnuplot", 640, 480, 100, h, {"cubic", "tanh"},
                             "gnuplot toolkit, legend north-east, negative values");
charts{end+1} = jpeg_copy(charts{end}, 60);

% gnuplot: semilogy with grid
start_figure("gnuplot", 800, 500, 100);
d = linspace(0, 30, 90);
h = semilogy(d, 8e3 * exp(-d / 4) + 2, d, 5e3 * exp(-d / 9));
grid on;
axis([0 30 1 1e4]);
legend("fast", "slow");
xlabel("Depth (cm)");
ylabel("Counts");
charts{end+1} = finish_chart("gnuplot_semilogy_grid.png", "gnuplot", 800, 500, 100, h, {"fast", "slow"},
                             "gnuplot toolkit, semilogy, grid on");

% gnuplot: high-dpi print of a 6 x 4 inch figure
start_figure("gnuplot", 1800, 1200, 300);
w = linspace(0, 10, 200);
h = plot(w, 40 + 25 * sin(w) .* exp(-w / 6), "linewidth", 2);
axis([0 10 0 80]);
title("Temperature swing");
charts{end+1} = finish_chart("gnuplot_hidpi_300.png", "gnuplot", 1800, 1200, 300, h, {"swing"},
                             "gnuplot toolkit, printed at 300 dpi, line width 2, title");

truth = struct("producer", "octave", "program", ["GNU Octave " version() " (qt, fltk, gnuplot toolkits)"],
               "charts", {charts});
fid = fopen("truth.json", "w");
fputs(fid, jsonencode(truth));
fclose(fid);

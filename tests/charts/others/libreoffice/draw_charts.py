"""Builds each chart in a LibreOffice Calc sheet, exports it as PNG (some also as
JPEG) and writes truth.json with the values the sheet holds and the axes' limits
and plot area Calc chose.

Run through draw.sh: it needs /usr/bin/python3 with python3-uno and soffice."""
import json
import math
import os
import subprocess
import sys
import tempfile
import time

import uno
from com.sun.star.awt import Rectangle
from com.sun.star.beans import PropertyValue

HERE = os.path.dirname(os.path.abspath(__file__))
PIPE = "trazel_corpus_%d" % os.getpid()


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


def years():
    return list(range(2005, 2021))


def chart_specs():
    """Each chart: its picture, its chart kind and sheet, and what differs from Calc's defaults."""
    n40 = list(range(1, 41))
    t120 = [i * 0.1 for i in range(121)]
    f100 = [10 ** (1 + 3 * i / 99) for i in range(100)]
    return [
        dict(file="line_years_revenue.png", kind="line", size=(800, 500), cm=(16, 10),
             x=years(), xlabel_text=True, number_format="#,##0",
             series=[("Europe", [41200 + 2600 * i + 1800 * math.sin(i / 2) for i in range(16)]),
                     ("Americas", [28700 + 3900 * i - 90 * i * i for i in range(16)])],
             jpeg=80, notes="category axis of years, values with thousands separators, legend right"),
        dict(file="line_index_nogrid.png", kind="line", size=(640, 480), cm=(16, 12), x=n40,
             grid=False,
             series=[("Index A", [100 + 12 * math.sin(i / 5) + 0.8 * i for i in n40]),
                     ("Index B", [95 + 0.6 * i + 6 * math.cos(i / 3) for i in n40]),
                     ("Index C", [80 + 30 * (1 - math.exp(-i / 12)) for i in n40])],
             notes="category axis 1..40, three series, gridlines off"),
        dict(file="line_share_titles.png", kind="line", size=(1000, 620), cm=(20, 12.4),
             x=list(range(1, 37)), number_format="0%",
             title="Share of returning customers", x_title="Month", y_title="Share",
             series=[("Online", [0.22 + 0.012 * i + 0.03 * math.sin(i / 2) for i in range(1, 37)]),
                     ("In store", [0.61 - 0.008 * i + 0.02 * math.cos(i / 3) for i in range(1, 37)])],
             notes="category axis 1..36, percent labels, main title and axis titles"),
        dict(file="xy_damped_negative.png", kind="xy", size=(900, 560), cm=(18, 11.2), x=t120,
             series=[("displacement", [2.4 * math.exp(-t / 4) * math.cos(2.1 * t) for t in t120])],
             notes="XY lines only, negative values: the x axis crosses at y = 0 mid-plot"),
        dict(file="xy_markers_two.png", kind="xy", size=(720, 480), cm=(18, 12), markers=True,
             x=[0.5 * i for i in range(49)],
             series=[("measured", [3 + 1.5 * math.log1p(0.5 * i) + 0.2 * math.sin(i) for i in range(49)]),
                     ("model", [3.2 + 1.45 * math.log1p(0.5 * i) for i in range(49)])],
             notes="XY lines with Calc's default markers, two series"),
        dict(file="xy_logy_growth.png", kind="xy", size=(800, 600), cm=(16, 12), log_y=True,
             x=[0.25 * i for i in range(101)],
             series=[("culture 1", [12 * math.exp(0.45 * 0.25 * i) for i in range(101)]),
                     ("culture 2", [30 * math.exp(0.3 * 0.25 * i) for i in range(101)])],
             jpeg=65, notes="logarithmic y axis, XY lines only"),
        dict(file="xy_logx_response.png", kind="xy", size=(960, 540), cm=(19.2, 10.8), log_x=True,
             x=f100, x_title="Frequency (Hz)", y_title="Gain (dB)",
             series=[("low-pass", [-1 - 10 * math.log10(1 + (f / 400) ** 2) for f in f100]),
                     ("band-pass", [-10 * math.log10(1 + (f / 1200 - 1200 / f) ** 2) - 3 for f in f100])],
             notes="logarithmic x axis, negative values, axis titles"),
        dict(file="xy_small_decimals_large.png", kind="xy", size=(1400, 900), cm=(28, 18),
             x=[0.02 * i for i in range(151)], title="Creep strain under constant load",
             x_title="Time (h)", y_title="Strain",
             series=[("specimen 1", [0.0008 + 0.0021 * (1 - math.exp(-0.02 * i * 1.5)) + 0.0004 * 0.02 * i for i in range(151)])],
             notes="small decimals on y, large picture, titles"),
        dict(file="xy_thick_small.png", kind="xy", size=(480, 360), cm=(12, 9), grid=False,
             line_width=120, x=list(range(0, 71)),
             series=[("load", [50 + 40 * math.sin(i / 9.5) for i in range(71)]),
                     ("reserve", [20 + 0.9 * i for i in range(71)])],
             jpeg=90, notes="small picture, thick lines (1.2 mm), gridlines off"),
        dict(file="xy_hidpi_legend_bottom.png", kind="xy", size=(1800, 1200), cm=(12, 8),
             legend_bottom=True, x=[i / 10 for i in range(121)], white_wall=True,
             series=[("heating", [20 + 60 * (1 - math.exp(-i / 25)) for i in range(121)]),
                     ("cooling", [80 * math.exp(-i / 30) + 20 for i in range(121)])],
             notes="high-dpi export (about 380 dpi), legend below the plot, white wall"),
        dict(file="line_years_two_scales.png", kind="line", size=(700, 420), cm=(17.5, 10.5),
             x=years(), xlabel_text=True, white_wall=True,
             series=[("Emissions (Mt)", [512 - 9 * i + 6 * math.sin(i) for i in range(16)])],
             notes="category axis of years, one series, white wall"),
    ]


def connect():
    office = subprocess.Popen(
        ["soffice", "--headless", "--invisible", "--norestore", "--nologo",
         "-env:UserInstallation=file://" + tempfile.mkdtemp(prefix="lo_profile_"),
         "--accept=pipe,name=%s;urp;" % PIPE],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext(
        "com.sun.star.bridge.UnoUrlResolver", local)
    for _ in range(120):
        try:
            ctx = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % PIPE)
            return office, ctx
        except Exception:
            time.sleep(0.5)
    sys.exit("soffice did not answer")


def fill_sheet(doc, design):
    sheet = doc.Sheets.getByIndex(0)
    header = ["x"] + [name for name, _ in design["series"]]
    rows = [header]
    for i, x in enumerate(design["x"]):
        label = str(x) if design.get("xlabel_text") else x
        rows.append([label] + [values[i] for _, values in design["series"]])
    cols = "ABCD"[len(header) - 1]
    cells = sheet.getCellRangeByName("A1:%s%d" % (cols, len(rows)))
    cells.setDataArray(rows)
    if "number_format" in design:
        formats = doc.getNumberFormats()
        locale = uno.createUnoStruct("com.sun.star.lang.Locale")
        key = formats.queryKey(design["number_format"], locale, False)
        if key == -1:
            key = formats.addNew(design["number_format"], locale)
        sheet.getCellRangeByName("B2:%s%d" % (cols, len(rows))).NumberFormat = key
    return cells.RangeAddress


def style_chart(chart, design):
    chart.HasLegend = True
    if design.get("legend_bottom"):
        from com.sun.star.chart.ChartLegendPosition import BOTTOM
        chart.Legend.Alignment = BOTTOM
    if "title" in design:
        chart.HasMainTitle = True
        chart.Title.String = design["title"]
    diagram = chart.Diagram
    if design["kind"] == "xy":
        from com.sun.star.chart.ChartSymbolType import AUTO, NONE
        diagram.SymbolType = AUTO if design.get("markers") else NONE
        diagram.Lines = True
    if "x_title" in design:
        diagram.HasXAxisTitle = True
        diagram.XAxisTitle.String = design["x_title"]
    if "y_title" in design:
        diagram.HasYAxisTitle = True
        diagram.YAxisTitle.String = design["y_title"]
    if design.get("grid") is False:
        diagram.HasYAxisGrid = False
    diagram.YAxis.Logarithmic = bool(design.get("log_y"))
    if design["kind"] == "xy":
        diagram.XAxis.Logarithmic = bool(design.get("log_x"))
        if not design.get("log_x"):  # as users do when Calc's automatic limits leave the right of the plot empty
            diagram.XAxis.Min = design["x"][0]
            diagram.XAxis.Max = design["x"][-1]
    if design.get("white_wall"):
        from com.sun.star.drawing.FillStyle import NONE as NO_FILL
        diagram.Wall.FillStyle = NO_FILL
    if "line_width" in design:
        for i in range(len(design["series"])):
            diagram.getDataRowProperties(i).LineWidth = design["line_width"]


def export_png(ctx, shape, path, size):
    exporter = ctx.ServiceManager.createInstanceWithContext(
        "com.sun.star.drawing.GraphicExportFilter", ctx)
    exporter.setSourceDocument(shape)
    filter_data = uno.Any("[]com.sun.star.beans.PropertyValue",
                          (prop("PixelWidth", size[0]), prop("PixelHeight", size[1])))
    exporter.filter((prop("URL", uno.systemPathToFileUrl(path)),
                     prop("MediaType", "image/png"), prop("FilterData", filter_data)))


def plot_area(diagram, cm, size):
    """Pixel positions of the inner plot area's edges, from Calc's own layout."""
    inner = diagram.calculateDiagramPositionExcludingAxes()
    sx = size[0] / (cm[0] * 1000.0)
    sy = size[1] / (cm[1] * 1000.0)
    return {"left": round(inner.X * sx - 0.5, 1),
            "right": round((inner.X + inner.Width) * sx - 0.5, 1),
            "top": round(inner.Y * sy - 0.5, 1),
            "bottom": round((inner.Y + inner.Height) * sy - 0.5, 1)}


def draw_chart(desktop, ctx, design):
    doc = desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0, (prop("Hidden", True),))
    try:
        sheet = doc.Sheets.getByIndex(0)
        address = fill_sheet(doc, design)
        rect = Rectangle()
        rect.Width, rect.Height = int(design["cm"][0] * 1000), int(design["cm"][1] * 1000)
        sheet.Charts.addNewByName("chart", rect, (address,), True, True)
        chart = sheet.Charts.getByName("chart").EmbeddedObject
        kind = "com.sun.star.chart.XYDiagram" if design["kind"] == "xy" else "com.sun.star.chart.LineDiagram"
        chart.Diagram = chart.createInstance(kind)
        style_chart(chart, design)
        shape = sheet.DrawPage.getByIndex(0)
        export_png(ctx, shape, os.path.join(HERE, design["file"]), design["size"])
        return truth_entry(chart, design)
    finally:
        doc.close(True)


def limit(value):
    """An axis limit without the float noise of Calc's step arithmetic (0.7000000000000001)."""
    return float("%.12g" % value) + 0.0


def truth_entry(chart, design):
    diagram = chart.Diagram
    n = len(design["x"])
    if design["kind"] == "xy":
        x_min, x_max = diagram.XAxis.Min, diagram.XAxis.Max
    else:  # a line chart's first and last categories sit on the plot's edges
        x_min, x_max = design["x"][0], design["x"][-1]
    data_series = chart.getFirstDiagram().getCoordinateSystems()[0].getChartTypes()[0].getDataSeries()
    series = []
    for (name, values), ds in zip(design["series"], data_series):
        series.append({"name": name, "colour": "#%06x" % (ds.Color & 0xFFFFFF),
                       "drawn": "line+markers" if design.get("markers") else "line",
                       "x": [float(x) for x in design["x"]], "y": [round(v, 9) for v in values]})
    assert all(len(s["y"]) == n for s in series)
    return {"file": design["file"], "style": "default", "width": design["size"][0], "height": design["size"][1],
            "log_x": bool(design.get("log_x")), "log_y": bool(design.get("log_y")),
            "category_x": design["kind"] == "line",
            "x_min": limit(x_min), "x_max": limit(x_max),
            "y_min": limit(diagram.YAxis.Min), "y_max": limit(diagram.YAxis.Max),
            "area": plot_area(diagram, design["cm"], design["size"]),
            "jpeg_of": None, "notes": design["notes"], "series": series}


def jpeg_copy(entry, quality):
    """A JPEG of the PNG at this quality, as a chart of its own."""
    name = entry["file"][:-4] + "_q%d.jpg" % quality
    subprocess.run(["convert", "-quality", str(quality), os.path.join(HERE, entry["file"]),
                    os.path.join(HERE, name)], check=True)
    return dict(entry, file=name, jpeg_of=entry["file"], notes=entry["notes"] + "; JPEG quality %d" % quality)


def office_version():
    return subprocess.run(["soffice", "--version"], capture_output=True, text=True).stdout.split()[1]


def main():
    office, ctx = connect()
    desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
    try:
        charts = [draw_chart(desktop, ctx, design) for design in chart_specs()]
    finally:
        try:
            desktop.terminate()
        except Exception:
            pass
        office.wait(timeout=60)
    for design, entry in list(zip(chart_specs(), charts)):
        if "jpeg" in design:
            charts.append(jpeg_copy(entry, design["jpeg"]))
    truth = {"producer": "libreoffice", "program": "LibreOffice Calc %s charts" % office_version(),
             "charts": charts}
    with open(os.path.join(HERE, "truth.json"), "w") as out:
        json.dump(truth, out, indent=1)
        out.write("\n")


main()

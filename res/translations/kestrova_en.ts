<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>DialogTemplate</name>
    <message>
        <source>Kestrova %1 版</source>
        <translation>Kestrova %1</translation>
    </message>
    <message>
        <source>Kestrova - 仅适用于通过OfficeTools下载的GSI文件转换</source>
        <translation>Kestrova - converts GSI files downloaded with OfficeTools only</translation>
    </message>
    <message>
        <source>平面图(&amp;P)</source>
        <translation>&amp;Plan</translation>
    </message>
    <message>
        <source>GSI文件:</source>
        <translation>GSI file:</translation>
    </message>
    <message>
        <source>转换文件(&amp;C)</source>
        <translation>&amp;Convert</translation>
    </message>
    <message>
        <source>数据文件:</source>
        <translation>Data file:</translation>
    </message>
    <message>
        <source>转换完成后打开数据文件</source>
        <translation>Open the data file when done</translation>
    </message>
    <message>
        <source>转换方式:</source>
        <translation>Method:</translation>
    </message>
    <message>
        <source>关于 Kestrova</source>
        <translation>About Kestrova</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>盘位:</source>
        <translation>Faces:</translation>
    </message>
    <message>
        <source>已知点文件:</source>
        <translation>Control:</translation>
    </message>
    <message>
        <source>选择(&amp;K)...</source>
        <translation>C&amp;hoose...</translation>
    </message>
    <message>
        <source>高度:</source>
        <translation>Heights:</translation>
    </message>
</context>
<context>
    <name>StringTable</name>
    <message>
        <source>关于 Kestrova(&amp;A)...</source>
        <translation>&amp;About Kestrova...</translation>
    </message>
    <message>
        <source>Kestrova</source>
        <translation>Kestrova</translation>
    </message>
    <message>
        <source>GSI文件(*.gsi)|*.gsi||</source>
        <translation>GSI files (*.gsi)|*.gsi||</translation>
    </message>
    <message>
        <source>打开待转换的GSI数据文件</source>
        <translation>Open the GSI file to convert</translation>
    </message>
    <message>
        <source>数据文件(*.txt)|*.txt||</source>
        <translation>Data files (*.txt)|*.txt||</translation>
    </message>
    <message>
        <source>输入转换后的数据文件名</source>
        <translation>Save the data file as</translation>
    </message>
    <message>
        <source>无法打开GSI文件：
%1
%2</source>
        <translation>Cannot open the GSI file:
%1
%2</translation>
    </message>
    <message>
        <source>无法创建数据文件：
%1
%2</source>
        <translation>Cannot create the data file:
%1
%2</translation>
    </message>
    <message>
        <source>%1 已存在。
要替换它吗？</source>
        <translation>%1 already exists.
Do you want to replace it?</translation>
    </message>
    <message>
        <source>无法启动查看器打开数据文件：
%1
数据文件已转换完成。</source>
        <translation>Cannot start a viewer for the data file:
%1
The conversion itself is complete.</translation>
    </message>
    <message>
        <source>Out of memory.</source>
        <translation>Out of memory.</translation>
    </message>
    <message>
        <source>复制(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>全选(&amp;S)</source>
        <translation>Select &amp;All</translation>
    </message>
    <message>
        <source>数据文件可能不正确：
%1
</source>
        <translation>The data file may not hold the numbers you expect:
%1
</translation>
    </message>
    <message>
        <source>
要换一种方式重新转换吗？</source>
        <translation>
Convert the file again another way?</translation>
    </message>
    <message>
        <source>数据文件已写出：
%1
</source>
        <translation>The data file is written:
%1
</translation>
    </message>
    <message>
        <source>
此外：</source>
        <translation>
Also:</translation>
    </message>
    <message>
        <source>按文件单位(&amp;U)</source>
        <translation>In the file's &amp;units</translation>
    </message>
    <message>
        <source>测量转换，度(&amp;D)</source>
        <translation>Survey, &amp;degrees</translation>
    </message>
    <message>
        <source>测量转换，冈(&amp;G)</source>
        <translation>Survey, &amp;gon</translation>
    </message>
    <message>
        <source>否(&amp;N)</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>没有写出数据行：文件的 %1 行中没有%2。</source>
        <translation>No data line was written: none of the lines read (%1) is %2.</translation>
    </message>
    <message>
        <source>带斜距（字 31）的测量（字 21）</source>
        <translation>a measurement (word 21) with a slope distance (word 31)</translation>
    </message>
    <message>
        <source>字 %1（%2）的单位为 %3（%4），共 %5 行：其数值写小了 %6 倍。</source>
        <translation>Word %1 (%2) is in unit %3 (%4), so its values are written %6 times too small (lines: %5).</translation>
    </message>
    <message>
        <source>%1 个 GSI-8 数据块：点号写成了 0。</source>
        <translation>GSI-8 blocks, whose point ids are written as 0: %1.</translation>
    </message>
    <message>
        <source>%1 个数据行没有字 83（测点高程）：第 6 列是测站高程的相反数。</source>
        <translation>Data lines without word 83 (point elevation), where column 6 is minus the station height: %1.</translation>
    </message>
    <message>
        <source>Ctrl-Z 字节结束了文件：其后的 %1 个字节没有转换。</source>
        <translation>A Ctrl-Z byte ended the file; bytes after it not converted: %1.</translation>
    </message>
    <message>
        <source>文件只用 CR 作行尾，整个文件被当作一行读取。</source>
        <translation>The file ends its lines with CR alone and was read as a single line.</translation>
    </message>
    <message>
        <source>%1 个数据行没有字 32：平距由斜距和天顶距算出（SD·sin V）。</source>
        <translation>Data lines without word 32, whose horizontal distance is computed from the slope distance and the zenith angle (SD·sin V): %1.</translation>
    </message>
    <message>
        <source>%1 个数据行没有字 83 或测站高程（字 86）：高差由仪器高、斜距、天顶距和棱镜高算出（ih + SD·cos V − th）。</source>
        <translation>Data lines without word 83 or a station height (word 86), whose height difference is computed from the instrument height, slope distance, zenith angle and reflector height (ih + SD·cos V − th): %1.</translation>
    </message>
    <message>
        <source>%1 个数据行既没有字 32 也没有天顶距：平距留空。</source>
        <translation>Data lines with neither word 32 nor a zenith angle, whose horizontal distance is left empty: %1.</translation>
    </message>
    <message>
        <source>%1 个数据行无法得到高差（缺少字 83 和测站高程，或缺少天顶距、仪器高或棱镜高）：高差留空。</source>
        <translation>Data lines whose height difference is left empty (no word 83 with a station height, and no zenith angle, instrument height or reflector height to compute it): %1.</translation>
    </message>
    <message>
        <source>%1 个字的单位字符是 GSI 格式没有定义的（第一个：字 %2，单位 %3）：其数值留空。</source>
        <translation>Words whose unit character the GSI format does not define, their values left empty: %1 (the first: word %2, unit %3).</translation>
    </message>
    <message>
        <source>文件中的长度既有米也有英尺：全部换算为同一单位写出。</source>
        <translation>The file holds lengths in metres and in feet: all are written in one unit.</translation>
    </message>
    <message>
        <source>%1 个计算值离舍入的中点太近，无法判定舍入方向：留空。</source>
        <translation>Computed values that lie too near a rounding tie to tell which way they round, left empty: %1.</translation>
    </message>
    <message>
        <source>%1 个数据行的点号含有逗号：这些行多于六个字段。</source>
        <translation>%1 data lines have a point id with a comma: those lines have more than six fields.</translation>
    </message>
    <message>
        <source>经典转换（字的数值除以 100000）</source>
        <translation>Classic (word values divided by 100000)</translation>
    </message>
    <message>
        <source>测量转换，角度为度</source>
        <translation>Survey, angles in degrees</translation>
    </message>
    <message>
        <source>测量转换，角度为冈</source>
        <translation>Survey, angles in gon</translation>
    </message>
    <message>
        <source>水平角</source>
        <translation>horizontal angle</translation>
    </message>
    <message>
        <source>竖直角</source>
        <translation>vertical angle</translation>
    </message>
    <message>
        <source>斜距</source>
        <translation>slope distance</translation>
    </message>
    <message>
        <source>平距</source>
        <translation>horizontal distance</translation>
    </message>
    <message>
        <source>测点高程</source>
        <translation>point elevation</translation>
    </message>
    <message>
        <source>测站高程</source>
        <translation>station elevation</translation>
    </message>
    <message>
        <source>密位</source>
        <translation>mil</translation>
    </message>
    <message>
        <source>米，至 1 毫米</source>
        <translation>metres to 1 mm</translation>
    </message>
    <message>
        <source>英尺，至 1/1000 英尺</source>
        <translation>feet to 1/1000 ft</translation>
    </message>
    <message>
        <source>米，至 0.1 毫米</source>
        <translation>metres to 0.1 mm</translation>
    </message>
    <message>
        <source>英尺，至 1/10000 英尺</source>
        <translation>feet to 1/10000 ft</translation>
    </message>
    <message>
        <source>CSV文件(*.csv)|*.csv||</source>
        <translation>CSV files (*.csv)|*.csv||</translation>
    </message>
    <message>
        <source>CASS坐标数据文件(*.dat)|*.dat||</source>
        <translation>CASS coordinate files (*.dat)|*.dat||</translation>
    </message>
    <message>
        <source>DXF图形文件(*.dxf)|*.dxf||</source>
        <translation>DXF drawings (*.dxf)|*.dxf||</translation>
    </message>
    <message>
        <source>以本地坐标系重新转换(&amp;L)</source>
        <translation>Convert in a &amp;local system</translation>
    </message>
    <message>
        <source>带坐标的测站（字 84、85）、坐标（字 81、82）或这种测站下的测量</source>
        <translation>a station with coordinates (84, 85), coordinates (81, 82) or a measurement under such a station</translation>
    </message>
    <message>
        <source>点坐标，CSV（点号,E,N,H,编码）</source>
        <translation>Points, CSV (point,E,N,H,code)</translation>
    </message>
    <message>
        <source>点坐标，Civil 3D PNEZD（点号,N,E,H,编码）</source>
        <translation>Points, Civil 3D PNEZD (point,N,E,H,code)</translation>
    </message>
    <message>
        <source>点坐标，南方 CASS（点名,编码,Y,X,H）</source>
        <translation>Points, South CASS (name,code,Y,X,H)</translation>
    </message>
    <message>
        <source>点坐标，DXF 图形（AutoCAD R12）</source>
        <translation>Points, DXF drawing (AutoCAD R12)</translation>
    </message>
    <message>
        <source>点坐标，GeoJSON（GIS）</source>
        <translation>Points, GeoJSON (GIS)</translation>
    </message>
    <message>
        <source>点坐标，LandXML 1.2（土木设计软件）</source>
        <translation>Points, LandXML 1.2 (civil design programs)</translation>
    </message>
    <message>
        <source>GeoJSON文件(*.geojson)|*.geojson||</source>
        <translation>GeoJSON files (*.geojson)|*.geojson||</translation>
    </message>
    <message>
        <source>LandXML文件(*.xml)|*.xml||</source>
        <translation>LandXML files (*.xml)|*.xml||</translation>
    </message>
    <message>
        <source>%1 个点使用仪器记录的坐标（字 81、82、83）。</source>
        <translation>Points with the coordinates the instrument recorded (81, 82, 83): %1.</translation>
    </message>
    <message>
        <source>%1 个点的坐标由测站和测量算出。</source>
        <translation>Points computed from their station and measurement: %1.</translation>
    </message>
    <message>
        <source>%1 个测量在第一个测站之前：没有写出点。可以在本地坐标系（测站 0,0,0）中重新转换。</source>
        <translation>Measurements before any station, which give no point: %1. They can be converted again in a local system (station at 0,0,0).</translation>
    </message>
    <message>
        <source>%1 个测量所在的测站没有坐标（字 84、85）：没有写出点。</source>
        <translation>Measurements under a station without coordinates (84, 85), which give no point: %1.</translation>
    </message>
    <message>
        <source>%1 个测量没有水平角（字 21）：没有写出点。</source>
        <translation>Measurements without a horizontal angle (21), which give no point: %1.</translation>
    </message>
    <message>
        <source>%1 个测量没有大于 0 的斜距（字 31），或既没有字 32 也没有天顶距：没有写出点。</source>
        <translation>Measurements without a slope distance above 0 (31), or without both word 32 and a zenith angle, which give no point: %1.</translation>
    </message>
    <message>
        <source>%1 个测站由代码块 41 设站（仪器高为字 43，棱镜高为字 44），没有坐标。</source>
        <translation>Stations set up by a code block 41 (instrument height 43, reflector height 44), without coordinates: %1.</translation>
    </message>
    <message>
        <source>%1 个点无法得到高程（缺少字 83，且缺少测站高程、仪器高、棱镜高或天顶距）：高程留空。</source>
        <translation>Points without a height (no word 83, and no station height, instrument height, reflector height or zenith angle to compute it), left empty: %1.</translation>
    </message>
    <message>
        <source>%1 个点与前一个点同名（盘左盘右？）：两个都已写出。</source>
        <translation>Points with the id of the point written before (two faces?), both written: %1.</translation>
    </message>
    <message>
        <source>%1 个计算坐标离舍入的中点太近，无法证明舍入方向：按四舍五入写出，末位可能大 1。</source>
        <translation>Computed coordinates too near a rounding tie to prove its side, written rounded half up (the last digit may be one too high): %1.</translation>
    </message>
    <message>
        <source>图形写到了数据流：文件头中的范围是空图形的范围。</source>
        <translation>The drawing went to a stream: its header keeps the extents of an empty drawing.</translation>
    </message>
    <message>
        <source>带属性（字 72–79）的点，此格式不写出其属性（GeoJSON 和 LandXML 格式写出）：%1 个。</source>
        <translation>Points with attributes (words 72-79) that this layout does not write (the GeoJSON and LandXML layouts do): %1.</translation>
    </message>
    <message>
        <source>%1 个编码画在名称不同的图层上：编码不是有效的图层名，或与图形自有的图层同名（第一个：%2）。</source>
        <translation>Codes drawn on a layer of another name, being no valid layer name or one of the drawing's own: %1 (first: %2).</translation>
    </message>
    <message>
        <source>编码超出图形所容纳的编码图层，画在图层 POINTS 上的点：%1 个。</source>
        <translation>Points of codes past the layers the drawing holds for codes, drawn on layer POINTS: %1.</translation>
    </message>
    <message>
        <source>图形写到了数据流：%1 个编码图层不在图层表中（CAD 程序读入时会创建）。</source>
        <translation>The drawing went to a stream: layers of codes not in its layer table (CAD programs make them as they read): %1.</translation>
    </message>
    <message>
        <source>长度：米</source>
        <translation>Metres</translation>
    </message>
    <message>
        <source>长度：英尺</source>
        <translation>Feet</translation>
    </message>
    <message>
        <source>带后视和前视（字 331、332）的水准路线（字 41 “?”）</source>
        <translation>a levelling line (41 "?") with a back and a fore sight (331, 332)</translation>
    </message>
    <message>
        <source>水准测量（高差和高程）</source>
        <translation>Levelling (height differences and heights)</translation>
    </message>
    <message>
        <source>水准路线（%1）：%2 站，从 %3 到 %4，总长 %5 米，视距差 %6 米。</source>
        <translation>Levelling line (%1): %2 set-ups from %3 to %4, length %5 m, balance %6 m.</translation>
    </message>
    <message>
        <source>%1（%2 米）</source>
        <translation>%1 (%2 m)</translation>
    </message>
    <message>
        <source>%1（高程未知）</source>
        <translation>%1 (height unknown)</translation>
    </message>
    <message>
        <source>%1 站的高程与仪器记录的高程相差超过 0.00001 米（第一个，点名：记录值 / 计算值：%2）。</source>
        <translation>Set-ups whose height is more than 0.00001 m off the height the instrument recorded (the first, point: recorded / computed: %2): %1.</translation>
    </message>
    <message>
        <source>%1 个读数不在测站中（在水准路线之前，或缺少后视或前视）：没有计算。</source>
        <translation>Readings outside a set-up (before any levelling line, or without a back and a fore sight), not reduced: %1.</translation>
    </message>
    <message>
        <source>%1 条水准路线没有起始高程（第一个读数之前的字 83）：高程留空。</source>
        <translation>Levelling lines without a start height (83 before the first reading), heights left empty: %1.</translation>
    </message>
    <message>
        <source>%1 个 BFFB 测站缺少第二组读数：按第一组计算。</source>
        <translation>BFFB set-ups without their second pair of readings, reduced from the first: %1.</translation>
    </message>
    <message>
        <source>还有 %1 条水准路线，此处不一一列出。</source>
        <translation>Further levelling lines, not told here: %1.</translation>
    </message>
    <message>
        <source>平面图 - %1</source>
        <translation>Plan - %1</translation>
    </message>
    <message>
        <source>显示点号(&amp;I)</source>
        <translation>Show &amp;ids</translation>
    </message>
    <message>
        <source>显示测站连线(&amp;L)</source>
        <translation>Show station &amp;lines</translation>
    </message>
    <message>
        <source>适合窗口(&amp;F)</source>
        <translation>&amp;Fit to window</translation>
    </message>
    <message>
        <source>滚轮缩放，拖动平移；键盘：+ - 缩放，方向键平移，F 适合窗口</source>
        <translation>Wheel to zoom, drag to pan; keys: + - zoom, arrows pan, F fits</translation>
    </message>
    <message>
        <source>点 %1  编码 %2  E %3  N %4  H %5 (%6)</source>
        <translation>Point %1  code %2  E %3  N %4  H %5 (%6)</translation>
    </message>
    <message>
        <source>测站 %1  编码 %2  E %3  N %4  H %5 (%6)</source>
        <translation>Station %1  code %2  E %3  N %4  H %5 (%6)</translation>
    </message>
    <message>
        <source>E %1 至 %2，N %3 至 %4 (%5)</source>
        <translation>E %1 to %2, N %3 to %4 (%5)</translation>
    </message>
    <message>
        <source>盘左盘右逐个写出</source>
        <translation>Both faces: each sight</translation>
    </message>
    <message>
        <source>同一目标的盘左盘右取平均</source>
        <translation>Both faces: the mean of each target</translation>
    </message>
    <message>
        <source>测站 %1：%2 个目标有盘左盘右，视准差 c %3（最大 %4），指标差 i %5（最大 %6），盘左盘右斜距最多相差 %7。</source>
        <translation>Set-up %1: %2 targets in both faces, collimation error c %3 (largest %4), index error i %5 (largest %6), faces' slope distances up to %7 apart.</translation>
    </message>
    <message>
        <source>（第一个测站之前）</source>
        <translation>(before the first station)</translation>
    </message>
    <message>
        <source>仪器可能需要校正。</source>
        <translation> The instrument probably needs adjusting.</translation>
    </message>
    <message>
        <source>还有 %1 个有盘左盘右目标的测站，此处不一一列出。</source>
        <translation>%1 more set-ups with targets in both faces, not told here.</translation>
    </message>
    <message>
        <source>%1 个测站的平均视准差或指标差超过 60″：仪器可能需要校正。</source>
        <translation>Set-ups whose mean collimation or index error is beyond 60″, the instrument probably needs adjusting: %1.</translation>
    </message>
    <message>
        <source>%1 个目标写为其 %2 个盘左盘右观测的平均值。</source>
        <translation>Targets written as the mean of their sights in both faces: %1 (from %2 sights).</translation>
    </message>
    <message>
        <source>%1 个目标只有一个盘位：按观测值写出。</source>
        <translation>Targets seen in one face only, written as measured: %1.</translation>
    </message>
    <message>
        <source>%1 个目标的各次观测相差超过限差：逐个写出（第一个，%2）。</source>
        <translation>Targets whose sights disagree beyond the tolerance, written one by one: %1 (first, %2).</translation>
    </message>
    <message>
        <source>%1 个测站的观测超过 %2 个：分段取平均。</source>
        <translation>Set-ups of more than %2 sights, reduced in parts: %1.</translation>
    </message>
    <message>
        <source>测站 %1（%2）：%3，%4。</source>
        <translation>Set-up %1 (%2): %3, %4.</translation>
    </message>
    <message>
        <source>测站坐标取自文件</source>
        <translation>station recorded</translation>
    </message>
    <message>
        <source>测站坐标取自已知点文件</source>
        <translation>station from the control list</translation>
    </message>
    <message>
        <source>测站坐标为给定值</source>
        <translation>station given</translation>
    </message>
    <message>
        <source>测站坐标由测站 %1 的观测推算</source>
        <translation>station carried from set-up %1</translation>
    </message>
    <message>
        <source>按仪器度盘定向</source>
        <translation>on the instrument's circle</translation>
    </message>
    <message>
        <source>按 %1 个已知点定向，定向改正 %2，最大残差 %3</source>
        <translation>oriented on %1 known points, correction %2, largest residual %3</translation>
    </message>
    <message>
        <source>还有 %1 个测站已设站，此处不一一列出。</source>
        <translation>%1 more set-ups placed, not told here.</translation>
    </message>
    <message>
        <source>测站 %1 被确定 %2 次：最多相差 %3。</source>
        <translation>Station %1 placed %2 times: up to %3 apart.</translation>
    </message>
    <message>
        <source>还有 %1 个测站被多次确定，此处不一一列出。</source>
        <translation>%1 more stations placed more than once, not told here.</translation>
    </message>
    <message>
        <source>%1 个测站没有测站坐标（第一个：%2）：其观测没有写出点。</source>
        <translation>Set-ups without coordinates for their station, their sights giving no point: %1 (first: %2).</translation>
    </message>
    <message>
        <source>%1 个测站没有照准已知点（第一个：%2），无法定向：其观测没有写出点。</source>
        <translation>Set-ups sighting no known point, not oriented, their sights giving no point: %1 (first: %2).</translation>
    </message>
    <message>
        <source>%1 个后视点偏离已知位置超过 10 毫米 + 20 ppm（第一个，%2）。</source>
        <translation>Backsights beyond 10 mm + 20 ppm of their known place: %1 (first, %2).</translation>
    </message>
    <message>
        <source>%1 个测站的多次确定相差超过 10 毫米 + 20 ppm（第一个，%2）。</source>
        <translation>Stations whose determinations differ beyond 10 mm + 20 ppm: %1 (first, %2).</translation>
    </message>
    <message>
        <source>%1 个点的高程使用了给定的仪器高或棱镜高，而非文件中的值。</source>
        <translation>Points whose height used a given instrument or reflector height, not the file's: %1.</translation>
    </message>
    <message>
        <source>待设站的观测 %1 次达到 %2 个的上限，分段设站：只有后面的观测才能确定的测站没有设站。</source>
        <translation>Times the sights held for placing set-ups reached the %2 held, placed in parts (a set-up only a later part could place is not placed): %1.</translation>
    </message>
    <message>
        <source>已知点文件(*.csv;*.txt;*.gsi)|*.csv;*.txt;*.gsi|所有文件(*.*)|*.*||</source>
        <translation>Known points (*.csv;*.txt;*.gsi)|*.csv;*.txt;*.gsi|All files (*.*)|*.*||</translation>
    </message>
    <message>
        <source>打开已知点文件</source>
        <translation>Open the file of known points</translation>
    </message>
    <message>
        <source>用已知点文件重新转换(&amp;K)...</source>
        <translation>Again with &amp;known points...</translation>
    </message>
    <message>
        <source>无法读取已知点文件 %1：%2</source>
        <translation>Cannot read the file of known points %1: %2</translation>
    </message>
    <message>
        <source>高度应为“仪器高,棱镜高”（两个长度，如 1.5,1.3），而不是 %1</source>
        <translation>Heights are "instrument height,reflector height" (two lengths, such as 1.5,1.3), not %1</translation>
    </message>
    <message>
        <source>仪器高,棱镜高（文件中没有时使用）</source>
        <translation>instrument height,reflector height (where the file has none)</translation>
    </message>
    <message>
        <source>坐标系 EPSG:</source>
        <translation>system EPSG:</translation>
    </message>
    <message>
        <source>坐标系应为 EPSG 代码（如 EPSG:4547），而不是 %1</source>
        <translation>The coordinate system must be an EPSG code (such as EPSG:4547), not %1</translation>
    </message>
</context>
</TS>

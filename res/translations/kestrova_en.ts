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
</context>
</TS>

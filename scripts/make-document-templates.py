#!/usr/bin/env python3
"""Writes the document printout templates of resources/Report/ (quotation in
two styles, purchase order, receipt) from shared pieces: the firm's heading,
the table style and the page footer are written once here. Run it after
changing a piece; the templates it writes are kept in the repository."""

import os
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "resources", "Report")
HEAD_BG = "#dde6f0"
ACCENT = "#1e5aa0"


def text(x, y, w, h, content, size=10, **attrs):
    extra = "".join(f' {k}="{v}"' for k, v in attrs.items())
    return f'    <text x="{x}" y="{y}" w="{w}" h="{h}" size="{size}"{extra}>{escape(content)}</text>\n'


def line(x, y, w, width=0.3):
    return f'    <line x="{x}" y="{y}" w="{w}" h="0" lineWidth="{width}"/>\n'


def firm_heading(width, title, y=0, english=False):
    """The firm's logo at the left, its name, address and telephone (and, on
    request, its English name and address: quotations and purchase orders),
    then the document's title. Every box keeps its place whether a text is
    long or short and whether there is a logo or not; long texts shrink."""
    side = 32  # the logo's room, kept on both sides so the name stays centred
    out = (f'    <picture x="0" y="{y}" w="30" h="18" field="Sys_Corp_Logo" keepAspect="true"/>\n'
           + text(side, y, width - 2 * side, 9, "[Sys_Corp_name]", 17, bold="true", align="center middle")
           + text(side, y + 9, width - 2 * side, 5, "地址：[Sys_Corp_address]    电话：[Sys_Corp_telephone]", 9,
                  align="center middle", color="#333333"))
    if english:
        out += text(side, y + 14, width - 2 * side, 4, "[Sys_Heading_English_name]  [Sys_Heading_English_address]", 8,
                    align="center middle", color="#333333")
    return (out
            + line(0, y + 19, width, 0.6)
            + line(0, y + 20.2, width, 0.2)
            + text(0, y + 22, width, 9, title, 15, bold="true", align="center middle"))


def header_cells(columns, height=8, size=9):
    out = ""
    for x, w, caption, _, _ in columns:
        out += text(x, 0, w, height, caption, size, bold="true", frame="all", background=HEAD_BG, align="center middle")
    return out


def detail_cells(columns, height=7, size=9):
    out = ""
    for x, w, _, content, align in columns:
        if content.startswith("picture:"):
            out += (f'    <rect x="{x}" y="0" w="{w}" h="{height}" frame="all"/>\n'
                    f'    <picture x="{x + 0.8}" y="0.8" w="{w - 1.6}" h="{height - 1.6}" field="{content[8:]}" keepAspect="true"/>\n')
            continue
        # A long name or size grows its row (every cell of the row with it).
        out += text(x, 0, w, height, content, size, frame="all", wrap="true", stretch="true", align=f"{align} middle")
    return out


def page_footer(width):
    """The firm's own footer (页脚说明) over the print date and the page number."""
    return (f'  <band kind="pageFooter" height="14">\n'
            + line(0, 1, width, 0.2)
            + text(0, 1.5, width, 8, "[Sys_Footer_note]", 8, color="#444444", wrap="true", align="center middle")
            + text(0, 9.5, width / 2, 4, "打印日期：[DATE|yyyy-MM-dd]", 8, color="#666666")
            + text(width / 2, 9.5, width / 2, 4, "第[PAGE]页 / 共[PAGES]页", 8, color="#666666", align="right middle")
            + '  </band>\n')


def bank_details(x, y, width, size=9):
    return text(x, y, width, 6, "开户银行及帐号：[Sys_Bank_code]    税务登记号：[Sys_Tax_no]", size, wrap="true", stretch="true")


def report(title, page, bands):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<!-- Written by scripts/make-document-templates.py; change the script, not this file. -->\n'
            f'<report version="1" title="{title}" font="Noto Sans CJK SC">\n'
            f'  {page}\n' + bands + '</report>\n')


def write(name, content):
    with open(os.path.join(OUT, name), "w", encoding="utf-8") as f:
        f.write(content)


# Quotation ---------------------------------------------------------------

W = 180
QUOTATION_COLUMNS = [
    (0, 9, "序号", "[LINE]", "center"),
    (9, 20, "图片", "picture:PicFile", "center"),
    (29, 23, "货品编号", "[GoodsNo]", "left"),
    (52, 38, "货品名称", "[Goods_name]", "left"),
    (90, 24, "规格", "[Goods_size]", "left"),
    (114, 12, "单位", "[Unit_name]", "center"),
    (126, 14, "数量", "[QTY]", "right"),
    (140, 18, "单价", "[Price|0.00]", "right"),
    (158, 22, "金额", "[Line_Total_Price|#,##0.00]", "right"),
]


def client_block(y, width):
    # The client's texts grow their row; what stands below moves down.
    return (text(0, y, 90, 6, "客户名称：[Add_ClientName]", 10, wrap="true", stretch="true")
            + text(90, y, width - 90, 6, "订货单编号：[BillNo]", 10)
            + text(0, y + 6, 90, 6, "酒楼名称：[Rummery]", 10, wrap="true", stretch="true")
            + text(90, y + 6, width - 90, 6, "国家：[Country]    电话：[telephon]", 10, wrap="true", stretch="true")
            + text(0, y + 12, 90, 6, "订货日期：[Order_Date|yyyy-MM-dd]", 10)
            + text(90, y + 12, width - 90, 6, "交货日期：[Send_Date|yyyy-MM-dd]", 10))


def quotation(warning):
    title = "报 价 单" if warning else "订 货 单"
    top = firm_heading(W, title, english=True)
    y = 33
    if warning:
        top += text(0, y, W, 9, "客户尚未订购此单：本单仅供报价参考，不作为供货、收款的依据", 11, bold="true",
                    color="#c00000", frame="all", align="center middle")
        y += 11
    top += client_block(y, W)
    height = y + 20
    bands = f'  <band kind="reportTitle" height="{height}">\n{top}  </band>\n'
    bands += f'  <band kind="columnHeader" height="8">\n{header_cells(QUOTATION_COLUMNS)}  </band>\n'
    bands += f'  <band kind="detail" height="16">\n{detail_cells(QUOTATION_COLUMNS, 16)}  </band>\n'
    summary = (text(100, 2, 58, 6, "商品总值：", 10, align="right middle") + text(158, 2, 22, 6, "[sum_Goods_Price|#,##0.00]", 10, align="right middle")
               + text(100, 8, 58, 6, "运费：", 10, align="right middle") + text(158, 8, 22, 6, "[Freight|#,##0.00]", 10, align="right middle")
               + text(100, 14, 58, 6, "优惠：", 10, align="right middle") + text(158, 14, 22, 6, "[preferential|#,##0.00]", 10, align="right middle")
               + text(100, 20, 58, 6, "订金：", 10, align="right middle") + text(158, 20, 22, 6, "[earnest|#,##0.00]", 10, align="right middle")
               + line(100, 27, 80, 0.4)
               + text(100, 28, 58, 8, "总金额：", 12, bold="true", align="right middle")
               + text(158, 28, 22, 8, "[Head_Total_Price|#,##0.00]", 12, bold="true", color="#c00000", align="right middle")
               + text(0, 28, 100, 8, "大写：[Head_Total_Price|大写]", 10)
               + text(0, 2, 96, 24, "备注：[Head_Remark]", 9, wrap="true", stretch="true", align="left top")
               + text(0, 38, W, 6, "付款条件：[Sys_Payment_terms]", 9, wrap="true", stretch="true")
               + bank_details(0, 44, W)
               + text(0, 51, 90, 6, "制单人：[Keyin_User]", 9)
               + text(90, 51, 90, 6, "客户签名：", 9))
    bands += f'  <band kind="summary" height="58">\n{summary}  </band>\n'
    bands += page_footer(W)
    return report("报价单" if warning else "订货单", '<page size="A4" orientation="portrait" margins="15,12,15,12"/>', bands)


write("Tessaly_Quotation.zrm", quotation(False))
write("Tessaly_Quotation_Warning.zrm", quotation(True))

# Purchase order ---------------------------------------------------------------

PURCHASE_COLUMNS = [
    (0, 9, "序号", "[LINE]", "center"),
    (9, 24, "货品编号", "[GoodsNo]", "left"),
    (33, 26, "厂家商品编码", "[Corp_Goods_Code]", "left"),
    (59, 40, "货品名称", "[Goods_name]", "left"),
    (99, 27, "规格", "[Goods_size]", "left"),
    (126, 12, "单位", "[Unit_name]", "center"),
    (138, 13, "数量", "[QTY]", "right"),
    (151, 13, "进价", "[purchase_Price|0.00]", "right"),
    (164, 16, "金额", "[Purchase_Amount|#,##0.00]", "right"),
]
top = firm_heading(W, "采 购 单", english=True) + text(0, 33, 90, 6, "订货单编号：[BillNo]", 10) + text(90, 33, 90, 6, "交货日期：[Send_Date|yyyy-MM-dd]", 10)
bands = f'  <band kind="reportTitle" height="41">\n{top}  </band>\n'
bands += ('  <band kind="groupHeader" field="Corp_code" height="9" repeat="true">\n'
          + text(0, 1, W, 7, "供应商：[provider_name]    供应商编号：[Corp_code]", 10, bold="true", color=ACCENT, wrap="true", stretch="true")
          + '  </band>\n')
bands += f'  <band kind="columnHeader" height="8">\n{header_cells(PURCHASE_COLUMNS)}  </band>\n'
bands += f'  <band kind="detail" height="7">\n{detail_cells(PURCHASE_COLUMNS)}  </band>\n'
bands += ('  <band kind="groupFooter" field="Corp_code" height="8">\n'
          + text(90, 1, 60, 6, "小计（[COUNT()]项）：", 9, bold="true", align="right middle")
          + text(150, 1, 30, 6, "[SUM(Purchase_Amount)|#,##0.00]", 9, bold="true", align="right middle", frame="bottom")
          + '  </band>\n')
bands += ('  <band kind="summary" height="20">\n' + line(0, 2, W, 0.5)
          + text(90, 4, 54, 8, "采购合计：", 12, bold="true", align="right middle")
          + text(144, 4, 36, 8, "[SUM(Purchase_Amount)|#,##0.00]", 12, bold="true", color="#c00000", align="right middle")
          + text(0, 13, 90, 6, "采购员：", 9) + text(90, 13, 90, 6, "审核：", 9)
          + '  </band>\n')
bands += page_footer(W)
write("Tessaly_CaiGou.zrm", report("采购单", '<page size="A4" orientation="portrait" margins="15,12,15,12"/>', bands))

# Receipt ---------------------------------------------------------------

RW = 190
RECEIPT_COLUMNS = [
    (0, 60, "货品名称", "[GoodsClassName]", "left"),
    (60, 40, "规格", "[GoodsClassSize]", "left"),
    (100, 18, "单位", "[unit_name]", "center"),
    (118, 20, "数量", "[QTY]", "right"),
    (138, 24, "单价", "[Price|#,##0.00]", "right"),
    (162, 28, "金额", "[Line_Total_Price|#,##0.00]", "right"),
]
top = (firm_heading(RW, "收 款 收 据")
       + text(0, 31, 95, 6, "收据编号：[Receipt_BillNo]    类型：[BillType_Name]", 10)
       + text(95, 31, 95, 6, "日期：[Receipt_Date|yyyy-MM-dd]", 10, align="right middle")
       + text(0, 37, 95, 6, "今收到：[Add_ClientName]", 10, wrap="true", stretch="true")
       + text(95, 37, 95, 6, "酒楼名称：[Rummery]    订货单编号：[Quotation_BillNo]", 10, wrap="true", stretch="true", align="right middle"))
bands = f'  <band kind="reportTitle" height="44">\n{top}  </band>\n'
bands += f'  <band kind="columnHeader" height="6">\n{header_cells(RECEIPT_COLUMNS, 6)}  </band>\n'
bands += f'  <band kind="detail" height="6">\n{detail_cells(RECEIPT_COLUMNS, 6)}  </band>\n'
# The figures add up on paper: the lines (the goods and, when there is
# freight, its own 运费 line as the receipt's goods are generated) less the
# discount are the amount due.
bands += ('  <band kind="summary" height="36">\n'
          + text(0, 0, 69, 6, "合计：[SUM(Line_Total_Price)|#,##0.00]", 9, bold="true", frame="all", align="center middle")
          + text(69, 0, 69, 6, "减 优惠：[preferential|#,##0.00]", 9, frame="all", align="center middle")
          + text(138, 0, 52, 6, "应收款：[Quotation_Total_Price|#,##0.00]", 9, bold="true", frame="all", align="right middle")
          + text(0, 8, 30, 8, "本次收款（大写）", 10, bold="true", frame="all", background=HEAD_BG, align="center middle")
          + text(30, 8, 110, 8, "[Receipt_Amount|大写]", 11, bold="true", frame="all")
          + text(140, 8, 50, 8, "¥ [Receipt_Amount|#,##0.00]", 11, bold="true", frame="all", color="#c00000", align="right middle")
          + text(0, 17, 95, 6, "已收款：[payed_money|#,##0.00]", 10)
          + text(95, 17, 95, 6, "未收款：[Leave_money|#,##0.00]", 10, align="right middle")
          + text(0, 23, 95, 6, "备注：[Receipt_Remark]", 9, wrap="true", stretch="true")
          + text(95, 23, 95, 6, "收款人：[Receipt_User]        经手人：", 9, align="right middle")
          + bank_details(0, 29, RW, 8)
          + '  </band>\n')
bands += page_footer(RW)
write("Tessaly_ShouJu.zrm", report("收款收据", '<page width="210" height="148" margins="10,6,10,6"/>', bands))

# Statement of account ---------------------------------------------------------

STATEMENT_COLUMNS = [
    (0, 24, "日期", "[LineDate|yyyy-MM-dd]", "center"),
    (24, 26, "摘要", "[LineKind]", "center"),
    (50, 40, "单号", "[LineNumber]", "left"),
    (90, 30, "应收", "[Charge|#,##0.00]", "right"),
    (120, 30, "已收", "[Payment|#,##0.00]", "right"),
    (150, 30, "余额", "[Balance|#,##0.00]", "right"),
]
top = (firm_heading(W, "对 账 单")
       + text(0, 33, 120, 6, "客户：[ClientName]（[ClientCode]）", 10, wrap="true", stretch="true")
       + text(120, 33, 60, 6, "[PeriodText]", 10, align="right middle")
       + text(0, 39, W, 6, "地址：[ClientAddress]", 10, wrap="true", stretch="true"))
bands = f'  <band kind="reportTitle" height="47">\n{top}  </band>\n'
bands += f'  <band kind="columnHeader" height="8">\n{header_cells(STATEMENT_COLUMNS)}  </band>\n'
bands += f'  <band kind="detail" height="7">\n{detail_cells(STATEMENT_COLUMNS)}  </band>\n'
bands += ('  <band kind="summary" height="24">\n' + line(0, 2, W, 0.5)
          + text(90, 4, 60, 8, "期末余额：", 12, bold="true", align="right middle")
          + text(150, 4, 30, 8, "[Closing|#,##0.00]", 12, bold="true", color="#c00000", align="right middle")
          + text(0, 4, 90, 8, "大写：[Closing|大写]", 10)
          + text(0, 13, W, 5, "已作废的订货单及其收款不计入本对账单。余额为正数是客户尚欠的金额。", 8, color="#666666")
          + text(0, 18, 90, 6, "制表：", 9) + text(90, 18, 90, 6, "客户确认签章：", 9)
          + '  </band>\n')
bands += page_footer(W)
write("Client_Statement.rmf", report("对账单", '<page size="A4" orientation="portrait" margins="15,12,15,12"/>', bands))

# Aged receivables ---------------------------------------------------------------

AGING_COLUMNS = [
    (0, 60, "客户", "[ClientText]", "left"),
    (60, 24, "0–30天", "[Days0to30|#,##0.00]", "right"),
    (84, 24, "31–60天", "[Days31to60|#,##0.00]", "right"),
    (108, 24, "61–90天", "[Days61to90|#,##0.00]", "right"),
    (132, 24, "90天以上", "[Over90|#,##0.00]", "right"),
    (156, 24, "合计", "[Total|#,##0.00]", "right"),
]
top = (firm_heading(W, "应收账款账龄")
       + text(0, 33, W, 6, "[AsOfText]", 10, align="center middle")
       + f'    <picture x="0" y="40" w="{W}" h="63" field="ChartPicture" keepAspect="true"/>\n')
bands = f'  <band kind="reportTitle" height="105">\n{top}  </band>\n'
bands += f'  <band kind="columnHeader" height="8">\n{header_cells(AGING_COLUMNS)}  </band>\n'
bands += f'  <band kind="detail" height="7">\n{detail_cells(AGING_COLUMNS)}  </band>\n'
totals = "".join(text(x, 0, w, 8, "合计" if x == 0 else content.replace("[", "[SUM(").replace("|", ")|"), 9, bold="true",
                      frame="all", background=HEAD_BG, align=f"{align} middle") for x, w, _, content, align in AGING_COLUMNS)
bands += ('  <band kind="summary" height="16">\n' + totals
          + text(0, 9, W, 5, "已作废的订货单不计入。没有关联客户的订货单按所填的客户名称归并，标为“未关联”。账龄从交货日期（没有时从订货日期）算起。", 8,
                 color="#666666", wrap="true", stretch="true")
          + '  </band>\n')
bands += page_footer(W)
write("Client_Aging.rmf", report("应收账款账龄", '<page size="A4" orientation="portrait" margins="15,12,15,12"/>', bands))

# Hand-written templates ------------------------------------------------------
# Their firm heading and page footer are the shared pieces above, written
# between marks ("<!-- firm heading: TITLE -->" ... "<!-- /firm heading -->",
# "<!-- page footer -->" ... "<!-- /page footer -->"); the rest is theirs.

import re

def mark_region(content, begin, end, body):
    pattern = re.compile(r'([ \t]*<!-- ' + begin + r'(?:: (.*?))? -->\n).*?([ \t]*<!-- ' + end + r' -->\n)', re.S)
    match = pattern.search(content)
    if not match:
        raise SystemExit(f"no <!-- {begin} --> mark")
    return content[:match.start()] + match.group(1) + body(match.group(2)) + match.group(3) + content[match.end():]


for name in ["Orvane_ShipmentForm.rmf", "Orvane_ShipmentNote.rmf", "Orvane_WareOutForm.rmf", "Orvane_WorkForm.rmf",
             "Orvane_CustomerPrice.rmf"]:
    path = os.path.join(OUT, name)
    with open(path, encoding="utf-8") as f:
        content = f.read()
    content = mark_region(content, "firm heading", "/firm heading", lambda title: firm_heading(W, title))
    content = mark_region(content, "page footer", "/page footer", lambda _: page_footer(W))
    with open(path, "w", encoding="utf-8") as f:
        f.write(content)

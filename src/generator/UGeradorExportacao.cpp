// The export of a document's data: the layout of GERADOR_EXPORT read by
// TemExportacao, a spreadsheet (.xlsx) opened with the desktop's program,
// or a text file of fixed widths in Windows-1252.
#include "UGenerator.h"

#include "Db.h"
#include "Dialogs.h"
#include "ReportModel.h"
#include "UFuncaoGeralUtil.h"
#include "UPrincipal.h"
#include "UPrincipalGerador.h"
#include "fFuncao.h"
#include "fProgress.h"

#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include <xlsxwriter.h>

namespace {

// A date mask of the layout ("dd/mm/yyyy hh:nn") in Qt's letters.
QString MascaraData(QString m)
{
    // The order matters: "mm" must become "MM" before "nn" becomes "mm", or the minutes would turn
    // into months. "dd/mm/yyyy hh:nn" goes through "dd/MM/yyyy hh:nn" and "dd/MM/yyyy hh:mm" to
    // "dd/MM/yyyy HH:mm".
    m.replace(QStringLiteral("mm"), QStringLiteral("MM")).replace(QStringLiteral("nn"), QStringLiteral("mm"));
    m.replace(QStringLiteral("hh"), QStringLiteral("HH"));
    return m;
}

bool EhData(DbType t) { return t == DbType::Date || t == DbType::Timestamp; }
bool EhNumeroExportado(DbType t)
{
    // The text file counts just these as numbers; SmallInt and Numeric values are written there as
    // plain text, with their separators kept.
    return t == DbType::Integer || t == DbType::BigInt || t == DbType::Float || t == DbType::Double;
}
// The wider test belongs to the spreadsheet, where SmallInt and Numeric must also become numeric
// cells.
bool EhNumero(DbType t) { return EhNumeroExportado(t) || t == DbType::SmallInt || t == DbType::Numeric; }

// Cleans up after an export on whichever return ends it, so the early returns need no cleanup of
// their own.
struct TFimExportacao {
    ~TFimExportacao()
    {
        QApplication::restoreOverrideCursor();
        Progresso()->hide();
    }
};

} // namespace

// Sets Exportacao to 1 for "E" (spreadsheet), 2 for "T" (text file) and 0 for anything else, and
// fills LayoutExportacao in the order of ORDEM. A database error counts as no export, so the
// document is printed normally.
bool TGenerator::TemExportacao()
{
    Exportacao = 0;
    LayoutExportacao.clear();
    if (!CodigoDocumento) return false;
    try {
        const QString formato = m_conexao.selectValue(QStringLiteral("SELECT FORMATO_EXPORT FROM GERADOR WHERE COD = ?"),
                                                      {CodigoDocumento}).toString().trimmed();
        Exportacao = formato == QLatin1String("E") ? 1 : formato == QLatin1String("T") ? 2 : 0;
        if (!Exportacao) return false;
        // The columns of the query stand in another order than the members they fill. Size and
        // alignment stay variants, so that the spreadsheet can tell an unset value from zero.
        for (const auto& l : m_conexao.select(QStringLiteral("SELECT TAMANHO, CARACTER_TERM, FORMATO, ALINHAMENTO, CAMPO, LABEL_CAMPO "
                                                             "FROM GERADOR_EXPORT WHERE GERADOR_COD = ? ORDER BY ORDEM"),
                                              {CodigoDocumento}))
            LayoutExportacao.append({l[4].toString().trimmed(), l[5].toString(), l[2].toString(), l[1].toString(), l[0], l[3]});
    } catch (const DbError&) {
        Exportacao = 0;
        return false;
    }
    return !LayoutExportacao.isEmpty() && !LayoutExportacao.first().campo.isEmpty();
}

// True means that the print ends here, and that includes a spreadsheet that could not be created
// or saved, once the user has been told. False means that this dataset is not the one to export:
// it is not open, or it lacks the first field of the layout. The caller then goes on with the next
// dataset.
bool TGenerator::ExportaExcel(const QString& dataset)
{
    const TDadosGerador* d = Dados(dataset);
    if (!d || LayoutExportacao.isEmpty() || d->Campo(LayoutExportacao.first().campo) < 0) return false;
    QString nome = NomeDocumento.isEmpty() ? QStringLiteral("documento") : NomeDocumento;
    // The title becomes part of a file name, so characters such as "/" or ":" cannot stay.
    // Accented letters go too, because \w without the Unicode option matches ASCII alone: "Alvará
    // 3/4" gives "Alvar_ 3_4".
    nome.replace(QRegularExpression(QStringLiteral("[^\\w\\- ]")), QStringLiteral("_"));
    const QString pasta = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    // The milliseconds keep two exports of the same document within one second from writing to the
    // same file.
    const QString arquivo = QDir(pasta).filePath(nome + QLatin1Char('_') +
                                                QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss_zzz")) +
                                                QStringLiteral(".xlsx"));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TFimExportacao fim;
    const QVector<int> linhas = d->Visiveis();
    lxw_workbook* livro = workbook_new(QFile::encodeName(arquivo).constData());
    if (!livro) {
        Dialogs::message(TMsgIcon::Information, Titulo(), QStringLiteral("Não foi possível criar a planilha ") + arquivo + QLatin1Char('.'));
        return true;
    }
    lxw_worksheet* folha = workbook_add_worksheet(livro, nullptr);
    QVector<lxw_format*> formatos;
    QVector<int> colunas;
    // Layout column i is sheet column i. colunas holds its index in the dataset, or -1 for a field
    // the dataset lacks; such a column keeps its heading and stays empty, so the others do not
    // shift.
    for (int i = 0; i < LayoutExportacao.size(); ++i) {
        const TColunaExportacao& c = LayoutExportacao[i];
        colunas << d->Campo(c.campo);
        lxw_format* f = workbook_add_format(livro);
        // The format of the layout wins. A date without one needs a default, since a date cell is
        // a serial number and would show as such.
        if (!c.formato.isEmpty()) format_set_num_format(f, c.formato.toUtf8().constData());
        else if (colunas.last() >= 0 && EhData(d->tipos.value(colunas.last()))) format_set_num_format(f, "dd/mm/yyyy");
        // An unset alignment leaves the cell's default. Text that is no number counts as 2; 3
        // centres, 4 aligns right and any other number aligns left.
        if (!c.alinhamento.isNull() && !c.alinhamento.toString().isEmpty()) {
            bool ok = false;
            int a = c.alinhamento.toInt(&ok);
            if (!ok) a = 2;
            format_set_align(f, a == 3 ? LXW_ALIGN_CENTER : a == 4 ? LXW_ALIGN_RIGHT : LXW_ALIGN_LEFT);
        }
        formatos << f;
        double largura = LXW_DEF_COL_WIDTH;
        // An unset size keeps the library's default width; one that is not a number gives 15.
        if (!c.tamanho.isNull() && !c.tamanho.toString().isEmpty()) {
            bool ok = false;
            largura = c.tamanho.toDouble(&ok);
            if (!ok) largura = 15;
        }
        worksheet_set_column(folha, lxw_col_t(i), lxw_col_t(i), largura, f);
        worksheet_write_string(folha, 0, lxw_col_t(i), c.label.toUtf8().constData(), f);
    }
    TfrmProgress* progresso = Progresso();
    int r = 1;
    for (int k : linhas) {
        progresso->Atualiza(int(linhas.size()), QStringLiteral("Exportando dados, por favor aguarde..."), true);
        for (int i = 0; i < colunas.size(); ++i) {
            if (colunas[i] < 0) continue;
            const QVariant v = d->linhas[k].value(colunas[i]);
            if (v.isNull()) continue;
            const DbType tipo = d->tipos.value(colunas[i]);
            if (EhData(tipo)) {
                // A plain date is taken at midnight. The milliseconds travel in the seconds'
                // fraction: 12 s and 500 ms give 12.5.
                const QDateTime dt = v.metaType().id() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
                lxw_datetime x = {dt.date().year(), dt.date().month(), dt.date().day(), dt.time().hour(), dt.time().minute(),
                                  dt.time().second() + dt.time().msec() / 1000.0};
                worksheet_write_datetime(folha, lxw_row_t(r), lxw_col_t(i), &x, formatos[i]);
            } else if (EhNumero(tipo)) {
                worksheet_write_number(folha, lxw_row_t(r), lxw_col_t(i), v.toDouble(), formatos[i]);
            } else {
                worksheet_write_string(folha, lxw_row_t(r), lxw_col_t(i), v.toString().toUtf8().constData(), formatos[i]);
            }
        }
        ++r;
    }
    progresso->Atualiza(int(linhas.size()), QStringLiteral("Preparando para abrir o Excel, por favor aguarde..."), false);
    // The file is written here, so a full disk or a denied folder shows up only now. The call also
    // frees the workbook with its sheet and formats; none of them may be used afterwards.
    const lxw_error erro = workbook_close(livro);
    if (erro != LXW_NO_ERROR) {
        Dialogs::message(TMsgIcon::Information, Titulo(),
                         QStringLiteral("Não foi possível gravar a planilha ") + arquivo + QStringLiteral(".\n") +
                             QString::fromUtf8(lxw_strerror(erro)));
        return true;
    }
    const QUrl url = QUrl::fromLocalFile(arquivo);
    // AbreUrl, when set, takes the place of the desktop's opener.
    TF_Halvero::AbreUrl ? TF_Halvero::AbreUrl(url) : QDesktopServices::openUrl(url);
    return true;
}

// Fields follow the order of the dataset, not that of the layout, which only selects and formats
// them; nothing separates one from the next. A field outside the layout is skipped, and of two
// layout columns for the same field the last one counts.
QString TGenerator::LinhaTexto(const TDadosGerador& dados, int linha) const
{
    QString r;
    for (int f = 0; f < dados.campos.size(); ++f) {
        const TColunaExportacao* c = nullptr;
        for (const TColunaExportacao& k : LayoutExportacao)
            if (k.campo.compare(dados.campos[f], Qt::CaseInsensitive) == 0) c = &k;
        if (!c) continue;
        const QVariant v = dados.linhas[linha].value(f);
        const DbType tipo = dados.tipos.value(f);
        const int tamanho = c->tamanho.toInt();
        bool ok = false;
        const int lado = c->alinhamento.toInt(&ok);
        auto completa = [&](const QString& t) { return TfrmFuncoes::CompletaTexto(t, c->caracter, tamanho, QStringLiteral("N"), ok ? lado : 2); };
        if (EhData(tipo)) {
            // An empty date is written as blanks of its width, so the next fields keep their columns.
            if (v.isNull()) {
                r += QString(tamanho, QLatin1Char(' '));
                continue;
            }
            const QString mascara = MascaraData(c->formato.isEmpty() ? QStringLiteral("dd/mm/yyyy") : c->formato);
            // A filled date takes the length of its mask and is not padded, so the column's size
            // has to agree with it: 10 for dd/mm/yyyy.
            r += tipo == DbType::Date ? v.toDate().toString(mascara) : v.toDateTime().toString(mascara);
        } else if (EhNumeroExportado(tipo)) {
            bool numero = false;
            // A null or unreadable number is written as zero, which keeps the field in its place.
            double x = v.toString().toDouble(&numero);
            if (!numero) x = 0;
            QString t = c->formato.isEmpty() ? TReportFormat::autoText(x) : TReportFormat::Mask(c->formato).apply(x);
            // The decimals are implied by position: a mask that gives "1.234,50" leaves "123450"
            // to be padded.
            t.remove(QLatin1Char(',')).remove(QLatin1Char('.'));
            r += completa(t);
        } else {
            r += completa(v.isNull() ? QString() : v.toString());
        }
    }
    return r;
}

// False stops the print and is returned only when the file cannot be created or written. A dataset
// that is not open and a cancelled file dialog return true, and the print goes on.
bool TGenerator::ExportaTexto(const QString& dataset)
{
    const TDadosGerador* d = Dados(dataset);
    if (!d) return true;
    // ArquivoTexto, when set, names the file without showing the dialog.
    const QString arquivo = ArquivoTexto ? ArquivoTexto(dataset)
                                         : QFileDialog::getSaveFileName(m_janela.get(), QStringLiteral("Exportar para arquivo"), QString(),
                                                                        QStringLiteral("Arquivos texto(*.txt)"));
    if (arquivo.isEmpty()) return true;
    QString destino = arquivo;
    // "dados" becomes "dados.txt", while "dados.csv" keeps its own extension.
    if (QFileInfo(destino).suffix().isEmpty()) destino += QStringLiteral(".txt");
    TFimExportacao fim;
    QFile f(destino);
    auto falha = [&](const QString& passo) {
        Dialogs::message(TMsgIcon::Error, Titulo(), QStringLiteral("Não foi possível ") + passo + QStringLiteral(" o arquivo ") + destino +
                                                        QStringLiteral(":\n") + f.errorString());
        return false;
    };
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return falha(QStringLiteral("criar"));
    TfrmProgress* progresso = Progresso();
    const QVector<int> linhas = d->Visiveis();
    for (int k : linhas) {
        progresso->Atualiza(int(linhas.size()), QStringLiteral("Exportando dados para arquivo, por favor aguarde..."), true);
        if (f.write(TFuncaoGeralUtil::Windows1252(LinhaTexto(*d, k) + QStringLiteral("\r\n"))) < 0) return falha(QStringLiteral("gravar"));
    }
    // QFile buffers its writes, so an error on the last rows may appear only at this flush.
    if (!f.flush()) return falha(QStringLiteral("gravar"));
    return true;
}

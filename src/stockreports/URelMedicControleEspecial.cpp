/*
 * Prints the movement book of controlled medicines for one substance book and period. The
 * constructor builds the filters, gives the datasets their SQL and lays the columns out on the
 * inherited report frame once. Imprime validates the input, binds the parameters, opens and sorts
 * qryLivro, fills the two heading items that MontaLayout kept pointers to, and runs the frame.
 * SQLLivro joins three kinds of movement into one list with identical columns, so the layout needs
 * no knowledge of where a row came from.
 */
#include "URelMedicControleEspecial.h"

#include "ClassRegistry.h"
#include "DataSet.h"
#include "Dialogs.h"
#include "UDateEdit.h"
#include "UDMConexao.h"
#include "UFuncaoGeral.h"
#include "UListaProcedimento.h"
#include "ULayout.h"
#include "UffmRelatorio.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

REGISTRA_CLASSE(TfrmRelMedicControleEspecial);

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }

// Shown in the same order as CodigosLivros: the checked button's id indexes both lists, so a book
// must be added to both at the same position.
const QStringList kLivros{S("Psicotrópicos (A3, B1 e B2)"), S("Antimicrobianos"), S("Controle especial (C1, C2, C4 e C5)")};

// The restriction every part of the book shares: period, medicine list, book.
QString restricao(const char* data, const char* codigo)
{
    // Starts with "and", so it has to follow an existing condition. A null medicine list switches
    // that filter off, and both ends of the period are included. The casts give the parameters a
    // type, which a bare "is null" test could not supply.
    return S(" and %1 between cast(:data_inicio as date) and cast(:data_fim as date)"
             " and (cast(:list_medicamentos as varchar(8000)) is null or %2 in"
             " (select out_int from f_retorna_lista(cast(:list_medicamentos as varchar(8000)))))"
             " and m.livro_substancia = cast(:list_substancias as varchar(25))")
        .arg(QLatin1String(data), QLatin1String(codigo));
}
} // namespace

const QStringList& TfrmRelMedicControleEspecial::CodigosLivros()
{
    static const QStringList c{S("A3_B1_B2"), S("ANTIMICROBIANOS"), S("C1_C2_C4_C5")};
    return c;
}

QString TfrmRelMedicControleEspecial::SQLLivro()
{
    // The select list shared by the three parts, with ten places to fill. They are filled by one
    // call to arg, which replaces them in a single pass, so "%10" is read as place ten and not as
    // place one followed by a zero. The casts give the parts matching column types for the union,
    // including the quantity column that each part leaves null.
    const QString colunas =
        S("select cast(%1 as date) data, cast(m.nome as varchar(100)) nome_medicamento, "
          "cast(u.nome_unidades as varchar(50)) unidade_medicamento, cast(%2 as bigint) almox, "
          "cast(substring(%3 from 1 for 84) as varchar(84)) historico, cast(%4 as integer) codpeca, %5 valid, "
          "cast(%6 as varchar(10)) lote, cast(%7 as integer) qtde_entrada, cast(%8 as integer) qtde_saida, "
          "cast('%9' as char(1)) tipo_operacao, cast(%10 as blob sub_type text) observacao, "
          "cast(es.qt as double precision) estoque, cast(m.codcatmat as varchar(12)) codcatmat ");
    // A batch in stock is found by medicine, batch, expiry and warehouse together. The left join
    // keeps a movement whose batch has no stock row; its stock is then blank. The figure is the
    // present stock, not the stock after the movement, so it repeats on all movements of one
    // batch.
    const QString estoque = S("left join estmed es on es.cod = %1 and es.lote = %2 and es.valid = %3 and es.almo = %4 ");
    const QString unidade = S("left join unidadesdemedida u on u.codi_unidades = m.umed ");
    // Entries fill the incoming quantity and leave the outgoing one null. Concatenating a null
    // makes the whole text null in SQL, hence the coalesce around each part of the supplier and of
    // the note.
    const QString entradas =
        colunas.arg(S("e.data"), S("e.codi_almoxarifado"),
                    S("coalesce(f.nome_fornecedores, '') || ' - CNPJ: ' || coalesce(f.cnpj_fornecedores, '')"),
                    S("e2.codpeca"), S("e2.valid"), S("e2.lote"), S("e2.quant"), S("null"), S("E"),
                    S("coalesce(e.tipo, '') || ' - N°: ' || e.codi_entrada"))
        + S("from entradas e join entradas2 e2 on e2.codentr = e.codi_entrada "
            "join medic m on m.cod = e2.codpeca ")
        + unidade + S("left join fornecedores f on f.codi_fornecedores = e.codi_forn ")
        + estoque.arg(S("e2.codpeca"), S("e2.lote"), S("e2.valid"), S("e.codi_almoxarifado"))
        + S("where e.tipomat = 'Medicamento'") + restricao("e.data", "e2.codpeca");
    // Only adjustments with tipoop 0 and tipoest 1 are taken, and they count as outgoing. They
    // have no supplier or patient, so the history is empty and the number and remark go to the
    // note.
    const QString ajustes =
        colunas.arg(S("mv.data"), S("mv.almo"), S("''"), S("m2.codpeca"), S("m2.valid"), S("m2.lote"), S("null"),
                    S("m2.quant"), S("S"), S("'N° ' || mv.cod || ' - ' || coalesce(mv.obs, '')"))
        + S("from mvestoque mv join mvestoque2 m2 on m2.codmv = mv.cod "
            "join medic m on m.cod = m2.codpeca ")
        + unidade + estoque.arg(S("m2.codpeca"), S("m2.lote"), S("m2.valid"), S("mv.almo"))
        + S("where mv.tipoop = 0 and mv.tipoest = 1") + restricao("mv.data", "m2.codpeca");
    // The patient's CPF is added after a dash only when there is one. Day and month are padded to
    // two digits, so 5 March 2024 reads 05/03/2024.
    const QString dispensas =
        colunas.arg(S("d.data"), S("d2.almo"),
                    S("coalesce(p.nome_pacientes, '') || iif(coalesce(p.cpf, '') = '', '', ' - ' || p.cpf)"),
                    S("d2.codmed"), S("d2.valid"), S("d2.lote"), S("null"), S("d2.qtd"), S("S"),
                    S("'N°:' || d.cod || ' - RECEITA: ' || coalesce(d.nrreceita, '') || ' - DATA: ' || "
                      "lpad(extract(day from d.data), 2, '0') || '/' || lpad(extract(month from d.data), 2, '0') || "
                      "'/' || extract(year from d.data) || ' - CONSELHO: ' || coalesce(fu.matricula, '')"))
        + S("from distrib d join distrib2 d2 on d2.coddistr = d.cod "
            "join medic m on m.cod = d2.codmed ")
        + unidade + S("left join pacientes p on p.codi_pacientes = d.codpa "
                      "left join funcionarios fu on fu.cod = d.medico ")
        + estoque.arg(S("d2.codmed"), S("d2.lote"), S("d2.valid"), S("d2.almo"))
        + S("where 1 = 1") + restricao("d.data", "d2.codmed");
    // The parameters recur by name in all three parts, and Imprime sets each name once. "Union
    // all" keeps rows that happen to be identical, such as two equal items of one entry.
    return entradas + S(" union all ") + ajustes + S(" union all ") + dispensas;
}

TfrmRelMedicControleEspecial::TfrmRelMedicControleEspecial(QWidget* parent) : TfrmSelRelEstoque(parent)
{
    setObjectName(S("frmRelMedicControleEspecial"));
    setWindowTitle(S("Medicamentos sujeitos à Controle Especial"));

    Filtros->addWidget(new QLabel(S("  Período  "), this), m_linha++, 0, 1, 3);
    dteDataInicial = componente<TDateEdit>(this, "dteDataInicial");
    dteDataFinal = componente<TDateEdit>(this, "dteDataFinal");
    for (TDateEdit* e : {dteDataInicial, dteDataFinal}) {
        Filtros->addWidget(rotulo(e == dteDataInicial ? S("Data Inicial:") : S("Data Final:"), e, this), m_linha, 0);
        Filtros->addWidget(e, m_linha++, 1);
    }
    Filtros->addWidget(new QLabel(S(" Seleção "), this), m_linha++, 0, 1, 3);
    Medicamento = CriaFiltro("chkMedicamento", "edtMedicamento", "spbtnMedicamento", S("Medic:"), [this] {
        PesquisaLista(Medicamento, S("select m.cod, m.nomeabr from medic m order by nomeabr"), S("Medicamentos"),
                      S("Nomeabr"), {{S("cod"), S("Código"), S("C"), 60}, {S("nomeabr"), S("Nome Abreviado"), S("E"), 270}});
    });
    chkMedicamento = Medicamento.ck;
    edtMedicamento = Medicamento.edt;
    edtMedicamento->setMaxLength(60);
    rgOrdem = CriaRadio("rgOrdem", S("  Ordenar por  "), {S("Data"), S("Histórico")}, 0);
    rdgLivros = CriaRadio("rdgLivros", S(" Livros "), kLivros, 0);

    // The SQL is fixed, so it is set once; the connection is assigned for each print in Imprime.
    qryLivro = new TClientDataSet(this, S("qryLivro"));
    qryLivro->CommandText = SQLLivro();
    sdsPrefeitura = new TClientDataSet(this, S("sdsPrefeitura"));
    sdsPrefeitura->CommandText = S("select p.nome, c.dizer, c.figura as brasao from config c cross join prefeitura p");
    MontaLayout();
}

void TfrmRelMedicControleEspecial::MontaLayout()
{
    TffmRelorioPadrao* f = ffmRelorioPadrao1;
    TReport& r = f->frxReport;
    // A4 landscape: the frame's full-width items follow the wider page.
    const qreal antes = r.Page.contentWidth();
    // The old width must be read before this line, since turning the page changes contentWidth.
    r.Page.Orientation = TPageOrientation::Landscape;
    const qreal w = r.Page.contentWidth();
    for (TReportBand* b : {f->frxBndTitulorel, f->frxBndDados, f->frxBndRodapePagina})
        for (const auto& it : b->Items()) {
            // Right-aligned items move by the gained width; others that reach the old right edge
            // grow by it, and the rest stay. If the width went from 190 to 277, an item at 0 with
            // width 190 would become 277 wide, and a right-aligned one at 150 would move to 237.
            // The 0.01 absorbs rounding. This has to run before the columns below are added, or
            // the right-aligned quantities would be shifted too.
            if (it->Align == TReportAlign::Right) it->X += w - antes;
            else if (it->X + it->W >= antes - 0.01) it->W += w - antes;
        }

    TReportBand& cab = r.Data().Header(12);
    cab.AddLabel(0, 1, 45, 5, S("Estabelecimento de Saúde:")).bold();
    frxMemUnidade = &cab.AddLabel(46, 1, w - 46, 5, QString()).named(S("frxMemUnidade"));
    cab.AddLabel(0, 6, 45, 5, S("Livro:")).bold();
    frxMemLivro = &cab.AddLabel(46, 6, w - 46, 5, QString()).named(S("frxMemLivro"));

    // Breaks whenever the code changes from one row to the next, which is why both sort orders in
    // Imprime begin with CODPECA.
    TReportGroup& g = r.AddGroup(S("CODPECA"));
    TReportBand& gh = g.Header(18);
    gh.AddCalc(0, 1, w, 5, [](const TReportRow& row) -> QVariant {
        return S("Produto: ") + row.str(S("CODPECA")) + S(" - ") + row.str(S("CODCATMAT")) + S(" - ")
            + row.str(S("NOME_MEDICAMENTO"));
    }).bold();
    gh.AddField(0, 6, w, 5, S("UNIDADE_MEDICAMENTO")).prefix(S("Unidade: "));
    gh.Font.Bold = false;
    const struct {
        qreal x, l;
        const char* titulo;
        const char* campo;
        bool direita;
    } colunas[] = {{0, 20, "Data", "DATA", false},          {21, 80, "Histórico", "HISTORICO", false},
                   {102, 20, "Lote", "LOTE", false},        {123, 16, "Entrada", "QTDE_ENTRADA", true},
                   {140, 16, "Saída", "QTDE_SAIDA", true},  {157, 16, "Estoque", "ESTOQUE", true},
                   {175, w - 175, "Observação", "OBSERVACAO", false}};
    TReportBand& d = *f->frxBndDados;
    // One table places both the title in the group header and the field in the detail band, so the
    // two stay aligned. The last column takes whatever width is left after 175.
    for (const auto& c : colunas) {
        TReportItem& t = gh.AddLabel(c.x, 12, c.l, 5, S(c.titulo)).bold();
        TReportItem& v = d.AddField(c.x, 0, c.l, 4, S(c.campo));
        if (c.direita) {
            t.right();
            v.right();
        }
        if (QLatin1String(c.campo) == QLatin1String("DATA")) v.format(TReportFormat::Date());
        if (QLatin1String(c.campo) == QLatin1String("ESTOQUE")) v.format(TReportFormat::Fixed(0));
        if (QLatin1String(c.campo) == QLatin1String("HISTORICO") || QLatin1String(c.campo) == QLatin1String("OBSERVACAO"))
            v.memo();
    }
    gh.AddHLine(17.5);

    TReportBand& rod = r.Summary(20);
    rod.AddLabel(0, 10, 60, 5, S("Assinatura do Responsável Técnico:")).bold();
    rod.AddLine(62, 14, 160, 14);
}

void TfrmRelMedicControleEspecial::FormShow(QObject* Sender)
{
    TfrmSelRelEstoque::FormShow(Sender);
    // Each showing of the window goes back to the first book, whatever was chosen before.
    rdgLivros->button(0)->setChecked(true);
}

void TfrmRelMedicControleEspecial::Imprime()
{
    const auto valida = [](const QString& texto) {
        Dialogs::message(TMsgIcon::Warning, S("Validação"), texto);
    };
    const QDate ini = dteDataInicial->DateValue(), fim = dteDataFinal->DateValue();
    if (!ini.isValid() || !fim.isValid()) return valida(S("Informe o período"));
    const QDateTime agora = TFuncaoGeral::DataHoraServidor();
    // Both dates are taken at midnight, so today is accepted at any hour, while tomorrow is
    // already later than now and is refused.
    if (QDateTime(ini, QTime()) > agora || QDateTime(fim, QTime()) > agora)
        return valida(S("A data inicial e/ou final informada não podem ser posteriores a data atual"));
    if (fim < ini) return valida(S("A data inicial não pode ser posterior a data final"));
    const int livro = rdgLivros->checkedId();
    // checkedId gives -1 when no button is checked, which would be out of range for the two book
    // lists.
    if (livro < 0) return valida(S("Selecione um livro para emissão"));

    TClientDataSet* q = qryLivro;
    // Closed first, so that the new parameters are applied to a fresh run of the query.
    q->Close();
    q->SetConnection(Conexao());
    sdsPrefeitura->SetConnection(Conexao());
    // Closes both datasets on every way out, including the early return for an empty result and an
    // exception. Locals are destroyed in reverse order, so linhas and params, declared further
    // down, are gone before the datasets close under them.
    struct Fecha {
        TClientDataSet* a;
        TClientDataSet* b;
        ~Fecha()
        {
            a->Close();
            b->Close();
        }
    } fecha{q, sdsPrefeitura};
    ParamData(q, S("data_inicio"), QDateTime(ini, QTime()), QDateTime());
    ParamData(q, S("data_fim"), QDateTime(fim, QTime()), QDateTime());
    // Whole codes, ranges expanded.
    ParamTexto(q, S("list_medicamentos"), ListaParaProcedimento(Medicamento), QString());
    ParamTexto(q, S("list_substancias"), CodigosLivros().at(livro), QString());
    RegistraComandoRelatorio(q->CommandText, windowTitle());
    q->Open();
    if (q->IsEmpty()) {
        Dialogs::message(TMsgIcon::Information, S("Informação"), S("Nada para imprimir no período selecionado"));
        return;
    }
    // The medicine stays the first key in either case to keep each group together; the choice only
    // affects the order within it.
    q->SortBy(rgOrdem->checkedId() == 1 ? S("CODPECA;HISTORICO") : S("CODPECA;DATA"));
    frxMemLivro->Text = kLivros.at(livro).toUpper();
    // Without the data module the health unit's line is left blank.
    frxMemUnidade->Text = dmConexao ? dmConexao->CodigoUnidade + S(" - ") + dmConexao->NomeUnidade : QString();

    TParamsRelatorio params(&ffmRelorioPadrao1->frxReport, sdsPrefeitura, S("Medicamentos Sujeitos à Controle Especial"));
    params.Periodo = S("Período: ") + ini.toString(S("dd/MM/yyyy")) + S(" até ") + fim.toString(S("dd/MM/yyyy"));
    params.Zebrado = true;
    TDataSetReportSource linhas(*q);
    // The parameters and the row source are passed by address, so they have to live until this
    // call ends.
    ExecutaComTrataErro([&] { ffmRelorioPadrao1->ImprimeRelatorio(&params, &linhas); });
}

/*
 * Prints the list of professionals chosen in a selection window. The constructor of the window
 * builds three list filters, the boxes for state and order and the option ticks; the print button
 * turns them into one SELECT and one layout, and EmiteRelatorio receives both. The tick for the
 * specialty break acts on both sides: it puts Espec and CodEsp at the head of the ORDER BY and
 * makes the layout open a group on CODESP, which needs rows sorted that way. The layout finds its
 * fields by the column names of MontaSQL, so the two have to change together.
 */
#include "U_relatorio_funcionarios.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(Tfrm_relatorio_funcionarios);

// The two flags give four layouts. The simple ones print a column heading and one line per row;
// the detailed ones drop the heading and print a labelled block per row. Grouping moves the
// specialty from the row to a group header. Either flag hides the summary band, so the closing
// total belongs to the simple list without groups.
Tfrm_rel_funcionario::Tfrm_rel_funcionario(bool detalhado, bool agrupado, QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(QStringLiteral("frm_rel_funcionario"));
    QString titulo, caption;
    if (!detalhado && !agrupado) {
        caption = QStringLiteral("Relatório de Profissionais");
        titulo = QStringLiteral("Cadastro de Funcionários Simplificado");
    } else if (detalhado && !agrupado) {
        caption = QStringLiteral("Relatório de Profissionais detalhado");
        titulo = QStringLiteral("Cadastro de Funcionário Detalhado");
    } else if (!detalhado) {
        caption = QStringLiteral("Relatório de Profissionais por especialidade");
        titulo = QStringLiteral("Cadastro de Funcionário Simplificado Classificado por Grupo");
    } else {
        caption = QStringLiteral("Relatório de Profissionais detalhado por especialidade");
        titulo = QStringLiteral("Cadastro de Funcionário Detalhado Classificado por Grupo");
    }
    RelCadastro::Cabecalho(*this, titulo, detalhado ? QStringLiteral("Pagina: ") : QStringLiteral("Página: "));
    qrpPrincipal.Caption = caption;
    TReportBand& ch = *ColumnHeaderBand1;
    TReportBand& d = *DetailBand1;
    ch.Font.Bold = true;
    if (!detalhado) {
        // The heading and the field of a column share x and width, so move them in pairs. Both
        // variants end at 190: 176 + 14 with the unit, 148 + 42 with the email.
        ch.AddLabel(0, 1, 16, 5, QStringLiteral("Código")).right();
        ch.AddLabel(20, 1, 70, 5, QStringLiteral("Nome"));
        d.AddField(0, 0.5, 16, 4.5, QStringLiteral("COD")).right();
        d.AddField(20, 0.5, 70, 4.5, QStringLiteral("NOME"));
        if (!agrupado) {
            ch.AddLabel(92, 1, 28, 5, QStringLiteral("Telefone"));
            ch.AddLabel(122, 1, 52, 5, QStringLiteral("Função"));
            ch.AddLabel(176, 1, 14, 5, QStringLiteral("Unid")).right();
            d.AddField(92, 0.5, 28, 4.5, QStringLiteral("FONE"));
            d.AddField(122, 0.5, 52, 4.5, QStringLiteral("ESPEC"));
            d.AddField(176, 0.5, 14, 4.5, QStringLiteral("UNID")).right();
        } else {
            ch.AddLabel(92, 1, 26, 5, QStringLiteral("CTPS"));
            ch.AddLabel(120, 1, 26, 5, QStringLiteral("Telefone"));
            ch.AddLabel(148, 1, 42, 5, QStringLiteral("Email"));
            d.AddField(92, 0.5, 26, 4.5, QStringLiteral("CPRO"));
            d.AddField(120, 0.5, 26, 4.5, QStringLiteral("FONE"));
            d.AddField(148, 0.5, 42, 4.5, QStringLiteral("MAIL"));
        }
        ch.AddHLine(6.5);
        d.Height = 5.5;
    } else {
        // The captions stand inside each block, so the heading band takes no room.
        ch.Height = 0;
        qreal y = 1;
        // Places a bold caption at x and its field right after it, at x + wl. It holds y by
        // reference, so each y += 5 moves the calls that follow to the next line.
        const auto par = [&](qreal x, const QString& legenda, qreal wl, const QString& campo, qreal w) {
            d.AddLabel(x, y, wl, 4.5, legenda).bold();
            d.AddField(x + wl, y, w, 4.5, campo);
        };
        par(0, QStringLiteral("Código:"), 14, QStringLiteral("COD"), 20);
        par(40, QStringLiteral("Nome:"), 12, QStringLiteral("NOME"), 130);
        y += 5;
        par(0, QStringLiteral("CPF:"), 10, QStringLiteral("CPF"), 30);
        par(60, QStringLiteral("Email:"), 12, QStringLiteral("MAIL"), 110);
        y += 5;
        par(0, QStringLiteral("Telefone:"), 16, QStringLiteral("FONE"), 30);
        par(60, QStringLiteral("PIS/PASEP:"), 20, QStringLiteral("PISPASEP"), 30);
        par(125, QStringLiteral("CTPS:"), 12, QStringLiteral("CPRO"), 40);
        y += 5;
        if (!agrupado) {
            par(0, QStringLiteral("Função"), 14, QStringLiteral("ESPEC"), 120);
            y += 5;
        }
        // The height follows from the lines placed: with the Função line y ends at 21, which gives
        // a rule at 21.5 and a height of 22.5; grouped, y ends at 16, which gives 16.5 and 17.5.
        d.AddHLine(y + 0.5);
        d.Height = y + 1.5;
    }
    QRExprTotal->X = 0;
    QRExprTotal->W = 80;
    QRExprTotal->Align = TReportAlign::Left;
    QRExprTotal->prefix(QStringLiteral("Total de Funcionários: "));
    if (detalhado) SummaryBand1->Visible = false;
    if (agrupado) {
        // The speciality breaks by its code: two of one name are two groups.
        grupo = &qrpPrincipal.AddGroup(QStringLiteral("CODESP"));
        TReportBand& h = grupo->Header(7);
        h.Font.Bold = true;
        h.AddLabel(0, 1, 28, 5, QStringLiteral("Especialidade:"));
        h.AddField(30, 1, 150, 5, QStringLiteral("ESPEC"));
        grupo->Footer(7).AddCount(0, 1, 80, 5).bold().prefix(detalhado ? QStringLiteral("Total de Funcionários: ")
                                                                        : QStringLiteral("Total de Funcionário: "));
        SummaryBand1->Visible = false;
    }
}

// Starts a new page per specialty in the grouped layouts and per row in the others. A null grupo
// tells the two cases apart.
void Tfrm_rel_funcionario::AvancaPagina(bool avanca)
{
    if (grupo)
        grupo->Header().ForceNewPage = avanca;
    else
        DetailBand1->ForceNewPage = avanca;
}

Tfrm_relatorio_funcionarios::Tfrm_relatorio_funcionarios(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frm_relatorio_funcionarios"));
    setWindowTitle(QStringLiteral("Relatório de Funcionários"));
    auto* selecao = new QGroupBox(QStringLiteral(" Seleção "), this);
    auto* g = new QGridLayout(selecao);
    funcionario.titulo = QStringLiteral("Funcionarios");
    funcionario.sql = QStringLiteral("Select Cod, Nome from Funcionarios order by Nome");
    funcionario.tituloNome = QStringLiteral("Nome do Funcionario");
    RelCadastro::CriaFiltro(selecao, g, 0, funcionario, "chkFuncionario", QStringLiteral("Funcionário:"), "edtFuncionario",
                            "btnPesqFuncionario");
    especialidade.titulo = QStringLiteral("Atividade");
    especialidade.sql = QStringLiteral("Select Cod, Nome from AtividadEsp order by Nome");
    especialidade.tituloNome = QStringLiteral("Nome da Atividade");
    RelCadastro::CriaFiltro(selecao, g, 1, especialidade, "chkEspecialidade", QStringLiteral("Especialidade:"),
                            "edtEspecialidade", "btnPesqEspecialidade");
    unidade.titulo = QStringLiteral("UPS");
    // Nfan is renamed so that this search returns the columns Cod and Nome, like the other two.
    unidade.sql = QStringLiteral("Select Cod, Nfan as Nome from ups order by nfan");
    unidade.tituloNome = QStringLiteral("Nome da UPS");
    RelCadastro::CriaFiltro(selecao, g, 2, unidade, "chkUnidade", QStringLiteral("Unidade:"), "edtUnidade", "btnPesqUnidade");
    rgAtivo = componente<QComboBox>(this, "rgAtivo");
    // The items follow the order of TAtivo, because MontaSQL and btnImprimirClick compare the
    // index with its values.
    rgAtivo->addItems({QStringLiteral("Nenhum"), QStringLiteral("Ativos"), QStringLiteral("Inativos")});
    rgAtivo->setCurrentIndex(atAtivos);
    rgOrdem = componente<QComboBox>(this, "rgOrdem");
    rgOrdem->addItems({QStringLiteral("Código"), QStringLiteral("Nome")});
    rgOrdem->setCurrentIndex(1);
    // This tick is the break by specialty. The tick of the specialty filter, reached as
    // especialidade.check, already uses the object name chkEspecialidade, hence the different name
    // here.
    chkEspecialidade = botao<QCheckBox>(this, "chkQuebraEspecialidade", QStringLiteral("Especialidade"));
    chkDetalhado = botao<QCheckBox>(this, "chkDetalhado", QStringLiteral("Detalhado"));
    chkAvancaPagina = botao<QCheckBox>(this, "chkAvancaPagina", QStringLiteral("Avançar Página"));
    btnImprimir = botao<QPushButton>(this, "btnImprimir", QStringLiteral("&Imprimir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("&Fechar"));
    auto* escolhas = new QGridLayout;
    escolhas->addWidget(rotulo(QStringLiteral("Funcionário Ativo"), rgAtivo, this), 0, 0);
    escolhas->addWidget(rgAtivo, 0, 1);
    escolhas->addWidget(rotulo(QStringLiteral("Ordenar por"), rgOrdem, this), 1, 0);
    escolhas->addWidget(rgOrdem, 1, 1);
    escolhas->addWidget(new QLabel(QStringLiteral("Quebrar por"), this), 2, 0);
    escolhas->addWidget(chkEspecialidade, 2, 1);
    escolhas->addWidget(new QLabel(QStringLiteral("Opções"), this), 3, 0);
    escolhas->addWidget(chkDetalhado, 3, 1);
    escolhas->addWidget(chkAvancaPagina, 4, 1);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(selecao);
    principal->addLayout(escolhas);
    principal->addLayout(linhaDeBotoes({btnImprimir, btnFechar}));
    connect(btnImprimir, &QPushButton::clicked, this, &Tfrm_relatorio_funcionarios::btnImprimirClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

// A professional yields one row per distinct pair of activity and unit, so two activities print
// two lines; DISTINCT merges only rows equal in all columns. The condition 0=0 lets each filter be
// appended as one more AND.
QString Tfrm_relatorio_funcionarios::MontaSQL()
{
    QString sql = QStringLiteral("SELECT DISTINCT f.cod, f.nome, f.cpro, f.fone, f.mail, f.cpf, f.pispasep,  "
                                 "Coalesce(a.nome, 'Não Informada') as Espec, a.cod as CodEsp, e.unid from funcionarios f "
                                 "left join funcesp e on e.codfunc = f.cod left join atividadesp a on a.cod = e.codesp "
                                 " WHERE 0=0 ");
    sql += TFuncaoGeral::FiltroListaMarcado(funcionario.check, QStringLiteral("f.Cod"), funcionario.edit->text(), false);
    sql += TFuncaoGeral::FiltroListaMarcado(especialidade.check, QStringLiteral("e.CodEsp"), especialidade.edit->text(), false);
    sql += TFuncaoGeral::FiltroListaMarcado(unidade.check, QStringLiteral("e.Unid"), unidade.edit->text(), false);
    // E.ATIVO is null for a professional without a funcesp row, so both Ativos and Inativos leave
    // such a person out. With Nenhum, and no filter on e, the person stays and shows 'Não
    // Informada'.
    if (rgAtivo->currentIndex() == atAtivos) sql += QStringLiteral(" AND F.ATIVO = 'S' AND E.ATIVO = 'S'");
    if (rgAtivo->currentIndex() == atInativos) sql += QStringLiteral(" AND F.ATIVO = 'N' AND E.ATIVO = 'N'");
    const QString ordem = rgOrdem->currentIndex() == 0 ? QStringLiteral("f.cod") : QStringLiteral("f.nome");
    // CodEsp after Espec keeps the rows of one code together when two specialties share a name.
    // With the break and order by name the tail is " ORDER BY Espec, CodEsp, f.nome". The sort
    // columns are all in the select list, as SELECT DISTINCT demands.
    return sql + (chkEspecialidade->isChecked() ? QStringLiteral(" ORDER BY Espec, CodEsp, ") : QStringLiteral(" ORDER BY ")) + ordem;
}

void Tfrm_relatorio_funcionarios::btnImprimirClick()
{
    try {
        const QString sql = MontaSQL();
        // The specialty tick must give the layout the same answer it gave MontaSQL, or the groups
        // would meet unsorted rows. The layout is destroyed at the end of the try block.
        Tfrm_rel_funcionario rel(chkDetalhado->isChecked(), chkEspecialidade->isChecked(), this);
        if (rgAtivo->currentIndex() == atAtivos) rel.qrlTituloRel->Text += QStringLiteral(" - Ativos");
        if (rgAtivo->currentIndex() == atInativos) rel.qrlTituloRel->Text += QStringLiteral(" - Inativos");
        rel.AvancaPagina(chkAvancaPagina->isChecked());
        TFuncaoConfig::EmiteRelatorio(sql, windowTitle(), rel);
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        // An EAbort ends the printing without a message. Other exceptions go to TrataErro, and an
        // EAbort raised there stops here too, because Qt does not support exceptions that leave a
        // slot.
        try {
            TFuncaoGeral::TrataErro(windowTitle(), QString::fromUtf8(e.what()));
        } catch (const EAbort&) {
        }
    }
}

/*
 * Values the stock movement of a period and prints one total row per group. Imprime settles the
 * price method, then runs Passo once for materials and, if ticked, once for medicines, both adding
 * to the same vector of groups. Passo lists the items, fetches their movement from TMovEstoque and
 * accumulates money row by row. Imprime then adds optional fixed complements, sorts, rounds and
 * renders the rows from memory. The check boxes change meaning with the price method, so
 * chkPrecoMedio has to be settled before Passo reads the others.
 */
#include "USel_MovEst_Classe.h"

#include "ClassRegistry.h"
#include "Db.h"
#include "Dialogs.h"
#include "ReportPreview.h"
#include "UFiltrosRelMovEst.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UMovEstoque.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

REGISTRA_CLASSE(TfrmSel_MovEst_Classe);

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }
}

// ---------------------------------------------------------------- layout

TfrmRel_MovEst_Classe::TfrmRel_MovEst_Classe(bool precoMedio)
{
    // Both shapes share one grid: column i starts at x0 + i * (w + 1). At the average price the
    // last of four columns ends at 97 + 3 * 24 + 23 = 192; otherwise the last of five ends at 72 +
    // 4 * 20.5 + 19.5 = 173.5.
    TReport& r = QuickRep1;
    r.Caption = S("Movimentação do Estoque por Classe");
    const TReportFormat mascara = TReportFormat::Thousands(2);
    const qreal wDesc = precoMedio ? 95 : 70;   // the description takes the variation's room
    const qreal x0 = wDesc + 2, w = precoMedio ? 23 : 19.5;
    TReportBand& ch = r.ColumnHeader(6);
    ch.Font.Bold = true;
    ch.AddLabel(0, 0.5, wDesc, 5, S("Descrição da Classe"));
    const char* const titulos[] = {"Total Inicial", "Tot.Entradas", "Total Saídas", "Estoque Atual", "Variação"};
    const char* const campos[] = {"QTDANT", "QTDENT", "QTDSAI", "QTDATU", "VARIACAO"};
    // The variation has to stay last in both arrays, because the average price leaves it out just
    // by stopping one column earlier.
    const int colunas = precoMedio ? 4 : 5;
    for (int i = 0; i < colunas; ++i) ch.AddLabel(x0 + i * (w + 1), 0.5, w, 5, S(titulos[i])).right();
    ch.AddHLine(5.8);
    TReportBand& d = r.Detail(4.5);
    d.AddField(0, 0, wDesc, 4, S("GRUPO"));
    for (int i = 0; i < colunas; ++i) d.AddField(x0 + i * (w + 1), 0, w, 4, S(campos[i])).format(mascara).right();
    TReportBand& s = r.Summary(7);
    s.Font.Bold = true;
    s.AddHLine(0.5);
    s.AddLabel(0, 1.5, wDesc, 5, S("Total Geral:"));
    for (int i = 0; i < colunas; ++i) s.AddSum(x0 + i * (w + 1), 1.5, w, 5, S(campos[i])).format(mascara).right();
}

// ---------------------------------------------------------------- window

TfrmSel_MovEst_Classe::TfrmSel_MovEst_Classe(QWidget* parent) : TfrmSelRelEstoque(parent)
{
    setObjectName(S("frmSel_MovEst_Classe"));
    setWindowTitle(S("Movimentação do Estoque por Classe"));
    DiasPeriodo = 20;
    CriaPeriodo(S("Data Inicial:"), S("Data Final:"));
    mk_data_inicial->setObjectName(S("MskDataInicial"));
    mk_data_final->setObjectName(S("MskDataFinal"));
    // Takes both date edits, so CriaPeriodo has to come first.
    m_dias = new TDiaSemanaPeriodo(this, Filtros, mk_data_inicial, mk_data_final);
    edtDiaSem1 = m_dias->edtDiaSem1;
    edtDiaSem2 = m_dias->edtDiaSem2;

    auto* caixa = new QGroupBox(S(" Opções "), this);
    auto* l = new QVBoxLayout(caixa);
    auto opcao = [&](const char* nome, const char* texto, bool marcado) {
        auto* c = botao<QCheckBox>(caixa, nome, S(texto));
        c->setChecked(marcado);
        l->addWidget(c);
        return c;
    };
    chkAjusteInvent = opcao("chkAjusteInvent", "Incluir os Ajustes de Inventário", true);
    chkPrecoCad = opcao("chkPrecoCad", "Considerar Preço do Cadastro", false);
    chkMedicam = opcao("chkMedicam", "Listar Medicamentos", true);
    chkPrecoMedio = opcao("chkPrecoMedio", "Cálc.com Preço Médio", true);
    Opcoes->addWidget(caixa);
    auto* prog = new QHBoxLayout;
    pbProgresso = componente<QProgressBar>(this, "pbProgresso");
    lblProgresso = componente<QLabel>(this, "lblProgresso");
    prog->addWidget(pbProgresso);
    prog->addWidget(lblProgresso);
    Opcoes->addLayout(prog);
    pbProgresso->setVisible(false);
    lblProgresso->setVisible(false);
    btnImprimir->setObjectName(S("BtnImprime"));
    btnImprimir->setText(S("&Imprimir"));
    btnFechar->setObjectName(S("BtnSair"));
    btnFechar->setText(S("&Fechar"));
    // Connected after the initial ticks are set, so this handler has not run for them; FormShow
    // calls it once to bring captions and enabling into line.
    connect(chkPrecoMedio, &QCheckBox::toggled, this, [this] { chkPrecoMedioClick(); });
}

void TfrmSel_MovEst_Classe::FormShow(QObject* Sender)
{
    TfrmSelRelEstoque::FormShow(Sender);
    resize(width(), 200);
    m_dias->Atualiza();
    chkPrecoMedioClick();
}

// Fits two boxes to the price method, since each stands for a different option under each.
// chkPrecoCad is cleared on every change, so a tick given under one meaning is not carried into
// the other.
void TfrmSel_MovEst_Classe::chkPrecoMedioClick()
{
    chkPrecoCad->setChecked(false);
    const bool medio = chkPrecoMedio->isChecked();
    chkPrecoCad->setEnabled(!medio);
    chkPrecoCad->setText(medio ? S("Atualizar Preço Implantação") : S("Considerar Preço do Cadastro"));
    chkAjusteInvent->setText(medio ? S("Com Agrupamento por Classe") : S("Incluir os Ajustes de Inventário"));
}

void TfrmSel_MovEst_Classe::btnFecharClick()
{
    if (Dialogs::message(TMsgIcon::Warning, S("Cancelar"), S("Deseja cancelar a impressão ?"), mbYes | mbNo) == mbYes)
        close();
}

// Walks the items of one kind in group order, gathering amounts in a running group that is flushed
// into grupos when the name changes.
bool TfrmSel_MovEst_Classe::Passo(DbTransaction& tr, bool med, QVector<TGrupo>& grupos)
{
    const bool medio = chkPrecoMedio->isChecked();
    // Without the average price the rows are always grouped, because there chkAjusteInvent decides
    // about inventory adjustments instead.
    const bool agrupa = !medio || chkAjusteInvent->isChecked();
    // Both variants keep the same column positions: 1 is the class group, 2 the item's short name,
    // 3 its code, 4 its price. The loop reads by position, so a new column belongs at the end.
    // Distinct reduces an item with several stock rows to one; otherwise its whole movement would
    // be added once per stock row.
    QString sql = agrupa ? S("Select Distinct tn.ordem, tn.nome as Grupo, mt.nomeabr, ")
                         : S("Select Distinct tn.ordem, tn.nome as GrupoXXX, mt.nomeabr as Grupo, ");
    sql += med ? S(" em.cod as Medicam, Coalesce(mt.preco,0) as Preco, cm.nome as Classe from estmed em "
                   " inner join medic mt on mt.cod = em.cod  inner join class_med cm on cm.codred = mt.classe")
               : S(" em.cod as Material, Coalesce(mt.preco,0) as Preco, cm.nome as Classe from estmat em "
                   " inner join material mt on mt.cod = em.cod  inner join class_material cm on cm.codred = mt.classif");
    // Items whose class has no active group in GRUPO_CLASSE fall out through these joins.
    sql += S(" inner join tab_nome tn on tn.seq = cm.grupo_cod   inner join tab_tipo tt on tt.cod = tn.tab_tipo_cod"
             " Where tt.nome = 'GRUPO_CLASSE' and tn.ativo = 'S' Order by tn.ordem, tn.nome, cm.nome, mt.NomeAbr");
    RegistraComandoRelatorio(sql, windowTitle());
    const auto itens = tr.select(sql);
    if (itens.isEmpty()) return false;

    const QDate ini = QDate::fromString(TextoData(mk_data_inicial), S("dd/MM/yyyy"));
    const QDate fim = QDate::fromString(TextoData(mk_data_final), S("dd/MM/yyyy"));
    TMovEstoque mov(tr, med);
    QHash<qint64, TMovEstoque::TValores> medios;
    QHash<qint64, TMovEstoque::TSomas> somas;
    QHash<qint64, double> antes, ate;
    if (medio) {
        medios = mov.PrecoMedio(ini, fim);
    } else {
        // Every warehouse: a transfer is an entry and an exit of its group.
        const auto m = mov.Somas(QString(), ini, ini, fim, chkAjusteInvent->isChecked());
        // The sums are keyed by a pair that starts with the item code; adding over the rest of the
        // key leaves one total per item.
        for (auto it = m.constBegin(); it != m.constEnd(); ++it) somas[it.key().first].acumula(it.value());
        // With the register price chosen both maps stay empty, and the lookups in the loop then
        // fall back to the register price for every item. The same fallback serves an item with no
        // entry price found.
        if (!chkPrecoCad->isChecked()) {
            antes = mov.UltimaEntrada(ini, false, false);
            ate = mov.UltimaEntrada(fim, true, false);
        }
    }
    pbProgresso->setMaximum(int(itens.size()));
    TGrupo atual;
    // Adds the running group to its row, or appends a new one. The search by name is what joins a
    // medicine group to the row the material pass left. A null name marks the state before the
    // first item, where there is nothing to store.
    auto despeja = [&grupos](TGrupo& g) {
        if (g.grupo.isNull()) return;
        auto it = std::find_if(grupos.begin(), grupos.end(), [&g](const TGrupo& x) { return x.grupo == g.grupo; });
        if (it == grupos.end()) {
            grupos << g;
        } else {
            it->ant += g.ant;
            it->ent += g.ent;
            it->sai += g.sai;
            it->atu += g.atu;
            it->variacao += g.variacao;
        }
        g = TGrupo();
    };
    int n = 0;
    for (const QVariantList& r : itens) {
        const QString grupo = r.value(agrupa ? 1 : 2).toString();
        const QString nome = r.value(2).toString();
        const qint64 cod = r.value(3).toLongLong();
        const double cadastro = r.value(4).toDouble();
        if (grupo != atual.grupo) {
            despeja(atual);
            atual.grupo = grupo;
        }
        // The average price delivers amounts already in money, so the closing value is simply
        // opening plus entries minus exits, and the variation stays 0.
        if (medio) {
            const TMovEstoque::TValores v = medios.value(cod);
            atual.ant += v.anterior;
            atual.ent += v.entradas;
            atual.sai += v.saidas;
            atual.atu += v.anterior + v.entradas - v.saidas;
        } else {
            const TMovEstoque::TSomas s = somas.value(cod);
            // The opening stock is valued at the price found for the start of the period,
            // everything else at the one for its end. With 10 in stock, 5 in, 4 out and prices 2
            // and 3: opening 20, entries 15, exits 12, closing 11 * 3 = 33. The variation is 30 -
            // 20 = 10, which closes the sum: 20 + 15 - 12 + 10 = 33.
            const double pb = antes.value(cod, cadastro), pe = ate.value(cod, cadastro);
            const qint64 q0 = s.ib - s.ob;
            atual.ant += double(q0) * pb;
            atual.ent += double(s.ip) * pe;
            atual.sai += double(s.op) * pe;
            atual.atu += double(q0 + s.ip - s.op) * pe;
            atual.variacao += double(q0) * pe - double(q0) * pb;
        }
        ++n;
        pbProgresso->setValue(n);
        // The clock is started in Imprime and not here, so the time shown runs on through both
        // passes while the count begins again.
        const qint64 seg = m_relogio.elapsed() / 1000;
        lblProgresso->setText(QString::number(n) + S(" de ") + QString::number(itens.size()) + S("  ")
                              + TReportFormat::number(100.0 * n / double(itens.size()), 2, false) + S("%  ")
                              + QStringLiteral("%1:%2").arg(seg / 60, 2, 10, QLatin1Char('0')).arg(seg % 60, 2, 10, QLatin1Char('0'))
                              + S("  ") + nome);
        // Lets the window repaint every 50 items. User input is held back, so a click cannot start
        // a second print or close the window in mid-pass.
        if (n % 50 == 0) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // The loop flushes only on a change of name, so the last group is still pending here.
    despeja(atual);
    return true;
}

void TfrmSel_MovEst_Classe::Imprime()
{
    if (TFuncaoGeral::PeriodoInvalido(mk_data_inicial, mk_data_final)) return;
    // The parameter decides the price method, whatever the box said.
    const bool medio = TFuncaoConfig::LeConfigAux(S("Grupo_Classe_Rel"), S("F")) == QLatin1String("N");
    // A change of tick fires chkPrecoMedioClick, which clears chkPrecoCad before Passo looks at
    // it.
    if (chkPrecoMedio->isChecked() != medio) chkPrecoMedio->setChecked(medio);
    DbConnection* conexao = Conexao();
    if (!conexao) throw DbError(S("Conexão com o banco de dados não está aberta."));
    // Restores the window from a destructor, so that the return without data and an exception from
    // the database also hide the progress row.
    struct Volta {
        TfrmSel_MovEst_Classe* f;
        ~Volta()
        {
            f->pbProgresso->setVisible(false);
            f->lblProgresso->setVisible(false);
            f->resize(f->width(), 200);
        }
    } volta{this};
    pbProgresso->setVisible(true);
    lblProgresso->setVisible(true);
    resize(width(), 280);
    m_relogio.start();
    QVector<TGrupo> grupos;
    auto tr = conexao->startTransaction(DbTxOptions::snapshotReading());
    // A department may group only medicine classes: the medicine pass runs
    // whatever the material one found, and only two empty lists stop the print.
    const bool materiais = Passo(*tr, false, grupos);
    const bool medicamentos = chkMedicam->isChecked() && Passo(*tr, true, grupos);
    if (!materiais && !medicamentos) {
        TFuncaoGeral::Mensagem(S("Sem Dados para emitir!"));
        return;
    }
    // The fixed value of a group goes into both opening and closing amounts, leaving entries and
    // exits alone, so the row still balances: 100 + 20 - 30 = 90 with a complement of 50 becomes
    // 150 + 20 - 30 = 140. Only groups already in the list receive it.
    if (TFuncaoConfig::LeConfigAux(S("Complemento_Classe"), S("F")) == QLatin1String("S")) {
        const auto complementos = tr->select(
            S(" Select tn.Nome, tn.Valor from tab_nome tn inner join tab_tipo tt on  tt.cod = tn.tab_tipo_cod "
              " Where coalesce(tn.valor, 0) <> 0 and  tt.nome = 'GRUPO_CLASSE' and tn.ativo = 'S'"));
        for (const QVariantList& c : complementos)
            for (TGrupo& g : grupos)
                if (g.grupo == c.value(0).toString()) {
                    g.ant += c.value(1).toDouble();
                    g.atu += c.value(1).toDouble();
                }
    }
    // Everything has been read by now, so the transaction does not stay open while the preview is
    // on screen.
    tr->commit();
    // Replaces the order the passes left, in which groups found only among medicines come last.
    // The comparison goes by character code, so an accented capital sorts after Z.
    std::stable_sort(grupos.begin(), grupos.end(), [](const TGrupo& a, const TGrupo& b) { return a.grupo < b.grupo; });
    QVector<QVariantList> linhas;
    // Cuts the residue of floating-point addition at four decimals: 12.34567 becomes 12.3457.
    auto quatro = [](double v) { return std::round(v * 10000.0) / 10000.0; };
    for (const TGrupo& g : grupos)
        linhas << QVariantList{0, g.grupo, quatro(g.ant), quatro(g.ent), quatro(g.sai), quatro(g.atu), quatro(g.variacao), S("#")};
    // These names pair by position with the values of each row built above; COD and MARCA are
    // constants.
    TListReportSource fonte({S("COD"), S("GRUPO"), S("QTDANT"), S("QTDENT"), S("QTDSAI"), S("QTDATU"), S("VARIACAO"), S("MARCA")},
                            linhas);
    TfrmRel_MovEst_Classe rel(medio);
    rel.qrlTitulo->Text = TFuncaoGeral::TituloPeriodo(S("Estoque de Materiais por Classe"), mk_data_inicial, mk_data_final);
    rel.Inicia();
    UltimoDocumento = rel.QuickRep1.Render(fonte);
    TReportOutput::PreviewModal(UltimoDocumento, QApplication::activeWindow());
}

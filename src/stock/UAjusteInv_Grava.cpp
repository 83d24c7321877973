/*
 * Two windows: one writes the correction of lots whose balance and movement total differ, the
 * other lists balance changes already written. The recording window takes its warehouse, kind and
 * rows from the comparison window at the moment of the click, then works through them in one
 * transaction. Trusting the balance produces adjustment movements in MVESTOQUE and MVESTOQUE2;
 * trusting the movements changes the balance table and leaves a trace in MVESTOQUE3. Only that
 * trace feeds the lookup, so a run that wrote adjustments opens a different window at the end.
 * Confirmation comes first: the record button stays disabled until its box is ticked.
 */
#include "UAjusteInv_Grava.h"
#include "UTelaEstoque.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

// btnGravarClick holds no pointer to the lookup; it opens it through AbreForm by the name
// frmAjusteInv_Consulta, which is also the object name set in the constructor.
REGISTRA_CLASSE(TfrmAjusteInv_Consulta);

namespace {

// Used both to fill the date fields and to parse them back, so it has to agree with the 00/00/0000
// input mask of the recording date.
const QString Formato = QStringLiteral("dd/MM/yyyy");

// A counter the user can neither edit nor tab into. It starts at 0 and changes only after a
// successful recording, so a failed attempt never shows partial counts.
QLineEdit* contador(QWidget* pai, const char* nome)
{
    auto* e = componente<QLineEdit>(pai, nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setText(QStringLiteral("0"));
    return e;
}

} // namespace

// Keeps the comparison window as a plain pointer and reads nothing from it here. Kind, warehouse
// and rows are fetched in btnGravarClick, so that window must still be alive then, and a filter
// changed in the meantime changes what is recorded.
TfrmAjusteInv_Grava::TfrmAjusteInv_Grava(TfrmAjusteInv_Compara* compara, QWidget* parent)
    : TfrmCustomBase(parent), m_compara(compara)
{
    setObjectName(QStringLiteral("frmAjusteInv_Grava"));
    setWindowTitle(QStringLiteral("Gravação do Ajuste de Estoque"));
    FormStyle = fsNormal;
    BorderIcons = biSystemMenu;
    chkGerar = botao<QCheckBox>(this, "chkGerar", QStringLiteral("Confirma Correção dos Saldos"));
    chkGerar->setToolTip(QStringLiteral("Apenas habilita o botão Gravar"));
    chkEstoqueOK = botao<QCheckBox>(this, "chkEstoqueOK", QStringLiteral("Saldo do Estoque está correto"));
    chkEstoqueOK->setToolTip(QStringLiteral("Considera que o 'Saldo' está correto"));
    // One box of the pair starts ticked and the other clear. The handlers connected further down
    // only preserve that opposition, so the starting state has to be set here.
    chkEstoqueOK->setChecked(true);
    chkMovimOK = botao<QCheckBox>(this, "chkMovimOK", QStringLiteral("Movimentação está correta"));
    chkMovimOK->setToolTip(QStringLiteral("Considera que o 'Movimento' está correto"));
    // Independent of the pair above: it may be ticked with either choice, and the recording loop
    // tests it before both of them.
    chkNegativo = botao<QCheckBox>(this, "chkNegativo", QStringLiteral("Gerar Lançamento para Negativo"));
    chkNegativo->setToolTip(QStringLiteral("Gera um Ajuste para ZERAR o Saldo"));
    edtDtGrav = componente<QLineEdit>(this, "edtDtGrav");
    edtDtGrav->setInputMask(QStringLiteral("00/00/0000;_"));
    edtDtGrav->setToolTip(QStringLiteral("Data do do Ajuste para o Saldo Anterior"));
    edtDtGrav->setText(TAjusteComum::DataSessao().addDays(1).toString(Formato));
    edtPositivo = contador(this, "edtPositivo");
    edtNegativo = contador(this, "edtNegativo");
    edtGravados = contador(this, "edtGravados");
    memAviso = componente<QPlainTextEdit>(this, "memAviso");
    memAviso->setReadOnly(true);
    memAviso->setPlainText(QStringList{
        QStringLiteral("Emita o Relatório de Posição do Estoque ou o botão 'Imprimir' da "),
        QStringLiteral("tela anterior, antes de gravar, pois esta operação é IRREVERSÍVEL."),
        QString(),
        QStringLiteral("A coluna 'Movimento' contém a diferença de todos os lançamentos "),
        QStringLiteral("da Farmácia. Soma ou diminui as Implantações, Entradas,  Saídas, "),
        QStringLiteral("Transferências, Distribuições e o próprio Ajuste de Inventário.  A "),
        QStringLiteral("Coluna 'Saldo' tem a quantidade atualmente disponível em estoque."),
        QString(),
        QStringLiteral("- opção 'Saldo do Estoque está correto'"),
        QStringLiteral("Se estiver marcada, vai considerar que a coluna 'Saldo' está correta, "),
        QStringLiteral("e vai gerar ajustes para que a coluna 'Movimento' fique igual a ela."),
        QString(),
        QStringLiteral("- opção 'Movimentação está correta'"),
        QStringLiteral("Se estiver marcada, vai considerar que a 'Movimento' está correto e "),
        QStringLiteral("vai corrigir o Saldo Atual, quando o 'Movimento'  não for negativo."),
        QString(),
        QStringLiteral("Os Saldos Negativos serão gravados gerando um Ajuste com a Data "),
        QStringLiteral("especificada no movimento e zerando o Saldo em Estoque."),
        QString(),
        QStringLiteral("Não deve fazer Ajuste manual de Inventário (Menu Farmácia)  de um "),
        QStringLiteral("item cuja movimentação não bate com o saldo em estoque, pois vai "),
        QStringLiteral("acertar o Saldo mas vai continuar a diferença. E ao fazer esta "),
        QStringLiteral("gravação vai voltar o Saldo da movimentação.")}
                               .join(QLatin1Char('\n')));
    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("Gravar"));
    // Matches the unticked chkGerar. The toggled signal fires only on a change, so without this
    // line the button would be usable before any confirmation.
    btnGravar->setEnabled(false);
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));

    auto* g = new QGridLayout;
    g->addWidget(chkGerar, 0, 0);
    g->addWidget(chkEstoqueOK, 1, 0);
    g->addWidget(chkMovimOK, 2, 0);
    g->addWidget(chkNegativo, 3, 0);
    g->addWidget(rotulo(QStringLiteral("Data Gravação:"), edtDtGrav, this), 0, 1);
    g->addWidget(edtDtGrav, 0, 2);
    g->addWidget(rotulo(QStringLiteral("Com Saldo Positivo:"), edtPositivo, this), 1, 1);
    g->addWidget(edtPositivo, 1, 2);
    g->addWidget(rotulo(QStringLiteral("Com Saldo Negativo:"), edtNegativo, this), 2, 1);
    g->addWidget(edtNegativo, 2, 2);
    g->addWidget(rotulo(QStringLiteral("Saldos Gravados:"), edtGravados, this), 3, 1);
    g->addWidget(edtGravados, 3, 2);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(g);
    principal->addWidget(memAviso, 1);
    principal->addLayout(linhaDeBotoes({btnGravar, btnFechar}));

    connect(chkGerar, &QCheckBox::toggled, btnGravar, &QPushButton::setEnabled);
    // The two boxes mirror each other, so unticking one ticks the other and exactly one rule
    // applies. The signal is clicked, not toggled, because setChecked does not emit clicked and
    // the handlers therefore cannot set each other off. For the same reason, code that calls
    // setChecked on one box must set the other itself.
    connect(chkEstoqueOK, &QCheckBox::clicked, this, [this] { chkMovimOK->setChecked(!chkEstoqueOK->isChecked()); });
    connect(chkMovimOK, &QCheckBox::clicked, this, [this] { chkEstoqueOK->setChecked(!chkMovimOK->isChecked()); });
    connect(btnGravar, &QPushButton::clicked, this, &TfrmAjusteInv_Grava::btnGravarClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

// Validates the date and warehouse, takes a snapshot of the choices and rows, writes everything in
// one transaction, and only then updates the counters, opens the matching result window and closes
// this one. Every early return leaves the window open.
void TfrmAjusteInv_Grava::btnGravarClick()
{
    // An incomplete date or an impossible one such as 31/02/2024 parses to an invalid QDate and
    // stops here. These checks come before the confirmation is cleared, so after a refusal the
    // user can correct the date and press the button again.
    const QDate data = QDate::fromString(edtDtGrav->text(), Formato);
    if (!data.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data Inválida"));
        return;
    }
    // Today is accepted, a later day is not. The date goes into the adjustment headers and into
    // the MVESTOQUE3 rows alike.
    if (data > TAjusteComum::DataSessao()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data do Ajuste NÃO pode ser superior a Hoje"));
        return;
    }
    if (!TelaEstoque::confereAlmoxarifados({m_compara->Almoxarifado()})) return;
    btnGravar->setEnabled(false);
    // Clearing the box uses up the confirmation: if the recording fails, the user has to tick it
    // again before another attempt.
    chkGerar->setChecked(false);
    const TTipoEstoque tipo = m_compara->Tipo();
    const int almox = m_compara->Almoxarifado();
    // A copy of the rows as filtered, so lots hidden by the list's filters are not corrected.
    QVector<TLinhaApuracao> linhas = m_compara->LinhasVisiveis();
    // Lowest balance first, with a lot without a balance row counted as 0. The sort is stable, so
    // lots with equal balances keep the order of the list, and the MVESTOQUE3 numbers are handed
    // out in this order.
    std::stable_sort(linhas.begin(), linhas.end(), [](const TLinhaApuracao& a, const TLinhaApuracao& b) {
        return a.Estoque.value_or(0) < b.Estoque.value_or(0);
    });
    const bool negativo = chkNegativo->isChecked();
    const bool saldoCerto = chkEstoqueOK->isChecked();
    const bool movimentoCerto = chkMovimOK->isChecked();
    const int usuario = TAjusteComum::Usuario();
    // The balance table follows the kind. The name is joined into the SQL because a table name
    // cannot be a bound parameter; it can only be one of these two literals.
    const QString tabela = tipo.EhMedicamento() ? QStringLiteral("ESTMED") : QStringLiteral("ESTMAT");
    qint64 inclusao = 0, exclusao = 0;
    int positivos = 0, negativos = 0, gravados = 0;
    try {
        const bool gravou = TFuncaoLocal::GravaMovimento(
            dmConexao->SQLConexao,
            [&](DbTransaction& tr, TPendingApply&) {
                // These variables live outside the lambda because the messages after the
                // transaction need them. Resetting them here means that each run of the body
                // starts from nothing, without header codes or counts from an earlier run.
                inclusao = exclusao = 0;
                positivos = negativos = gravados = 0;
                QSet<QString> itensDoAjuste;
                // Read once and then advanced in memory for each row written, so the rows of one
                // run get consecutive numbers. An empty table gives 1.
                int proximoMv3 = tr.selectValue(QStringLiteral("select coalesce(max(COD), 0) + 1 from MVESTOQUE3")).toInt();
                // Creates an adjustment header on first use and returns the same code afterwards,
                // so a run has at most one inclusion (1) and one exclusion (0), and none for a
                // direction no lot needs. A code of 0 means not yet created, which the final
                // message also relies on.
                const auto cabecalho = [&](int tipoOp) {
                    qint64& cod = tipoOp == 1 ? inclusao : exclusao;
                    if (cod != 0) return cod;
                    cod = tr.nextGeneratorValue(QStringLiteral("GEN_MVESTOQUE"));
                    TAjusteComum::Executa(tr,
                                          QStringLiteral("insert into MVESTOQUE (COD, DATA, ALMO, TIPOEST, TIPOOP, EXC, OBS, USUARIO_COD) "
                                                         "values (?, ?, ?, ?, ?, 0, ?, ?)"),
                                          {cod, data, almox, tipo.TipoEst, tipoOp,
                                           tipoOp == 1 ? QStringLiteral("Ajuste Automático - Inclusão")
                                                       : QStringLiteral("Ajuste Automático - Exclusão"),
                                           usuario});
                    return cod;
                };
                // Adds one lot to an adjustment. quant is the size of the correction and is passed
                // without a sign, since the header's direction tells whether it adds or removes.
                const auto item = [&](qint64 cod, const TLinhaApuracao& l, int quant, int qtdOrig) {
                    // The key covers header, item, lot and expiry date. A repeated combination
                    // under the same header is reported and skipped without stopping the run; the
                    // same lot number with another expiry date is a separate line.
                    const QString k = QString::number(cod) + QLatin1Char('|') + QString::number(l.Cod) + QLatin1Char('|') + l.Lote
                        + QLatin1Char('|') + l.Valid.toString(Qt::ISODate);
                    if (itensDoAjuste.contains(k)) {
                        TFuncaoGeral::Mensagem(QStringLiteral("Medicam. ") + QString::number(l.Cod) + QStringLiteral(".  Lote ") + l.Lote
                                               + QStringLiteral(".  Validade ") + l.Valid.toString(Formato) + QStringLiteral("\r\n")
                                               + QStringLiteral("Já existente no Ajuste ") + QString::number(cod));
                        return;
                    }
                    itensDoAjuste.insert(k);
                    TAjusteComum::Executa(tr,
                                          QStringLiteral("insert into MVESTOQUE2 (CODMV, CODPECA, LOTE, VALID, QUANT, QTDORIG, EXC, DESCRICAO, "
                                                         "USUARIO_COD) values (?, ?, ?, ?, ?, ?, 0, 'Ajuste Automático', ?)"),
                                          {cod, l.Cod, l.Lote, l.Valid, quant, qtdOrig, usuario});
                };
                for (const TLinhaApuracao& l : linhas) {
                    const int m = l.Qtd;
                    // A lot without a balance row is compared as 0. Whether the row exists still
                    // matters below, where l.Estoque itself is tested.
                    const int s = l.Estoque.value_or(0);
                    // Agreement at zero or above, such as 12 and 12, needs no correction. A pair
                    // that is equal but negative is not dismissed here.
                    if (m == s && s >= 0) continue;
                    // Comes before the two general rules and ends the lot's turn, so a negative
                    // movement total is handled here whichever of them is chosen.
                    if (m < 0 && negativo) {
                        ++negativos;
                        // The lot gets a balance row at zero, and an inclusion brings its movements up to it.
                        if (!l.Estoque)
                            TAjusteComum::Executa(tr,
                                                  QStringLiteral("insert into ") + tabela
                                                      + QStringLiteral(" (ALMO, COD, VALID, LOTE, QT, USU) values (?, ?, ?, ?, 0, ?)"),
                                                  {almox, l.Cod, l.Valid, l.Lote, usuario});
                        // With movements at -5 and no balance row, the inclusion is 0 - (-5) = 5
                        // and the total rises to 0. With a balance of 3 it is 8 and the total
                        // rises to 3.
                        item(cabecalho(1), l, s - m, s);
                        continue;
                    }
                    // The balance stands and the movements are brought to it. Movements 7 against
                    // balance 10 give an inclusion of 3; movements 10 against balance 7 give an
                    // exclusion of 3. The old movement total is stored as QTDORIG. Lots with a
                    // negative balance are left alone.
                    if (saldoCerto) {
                        if (s < 0) continue;
                        if (m > s) ++negativos;
                        else ++positivos;
                        item(cabecalho(m > s ? 0 : 1), l, std::abs(s - m), m);
                    }
                    // The movements stand and the balance is brought to them, unless their total
                    // is negative. No adjustment movement is created here, since one would shift
                    // the very total being trusted.
                    if (movimentoCerto) {
                        if (m < 0) continue;
                        ++gravados;
                        // The balance moves by the difference found, so what moved since the
                        // computation is kept.
                        const int mudou = TAjusteComum::Executa(
                            tr,
                            QStringLiteral("update ") + tabela
                                + QStringLiteral(" set QT = QT + ?, USU = ? where COD = ? and VALID = ? and LOTE = ? and ALMO = ?"),
                            {m - s, usuario, l.Cod, l.Valid, l.Lote, almox});
                        // No row was updated, so the lot has none in this warehouse and is
                        // inserted with the full movement total. Here the difference would be the
                        // same number, because a missing balance counts as 0.
                        if (mudou == 0)
                            TAjusteComum::Executa(tr,
                                                  QStringLiteral("insert into ") + tabela
                                                      + QStringLiteral(" (ALMO, COD, VALID, LOTE, QT, USU) values (?, ?, ?, ?, ?, ?)"),
                                                  {almox, l.Cod, l.Valid, l.Lote, m, usuario});
                        // The trace read by the lookup window: the balance found by the
                        // computation and the movement total it was corrected to. For movements 7
                        // and balance 10, QTDORIG is 10 and QTDNOVA is 7, while the update above
                        // applies -3.
                        TAjusteComum::Executa(tr,
                                              QStringLiteral("insert into MVESTOQUE3 (COD, ALMOX_COD, MEDIC_COD, DATA, VALID, LOTE, QTDORIG, "
                                                             "QTDNOVA, USUARIO_COD, TIPO) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                              {proximoMv3++, almox, l.Cod, data, l.Valid, l.Lote, s, m, usuario, tipo.Sigla});
                    }
                }
            },
            QStringLiteral("Não foi possível gravar os saldos. \r\nDois usuários tentaram atualizar o saldo do mesmo ")
                + tipo.Substantivo.toLower() + QStringLiteral(".\r\nTente gravar novamente."));
        if (!gravou) return;
    } catch (const EAbort&) {
        return;
    } catch (const std::exception&) {
        // Already told by the statement that failed; nothing of it stays.
        return;
    }
    // Reached only when the recording succeeded, so the counters describe what was stored.
    edtPositivo->setText(QString::number(positivos));
    edtNegativo->setText(QString::number(negativos));
    edtGravados->setText(QString::number(gravados));
    // Any header created means adjustments exist, even if balances were changed in the same run,
    // and the difference window for the kind is opened. A direction that was not needed appears as
    // 0 in the message. Otherwise the lookup of balance changes opens, also when no lot needed
    // correcting.
    if (inclusao != 0 || exclusao != 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Saldos gravados com sucesso. Gerado Ajustes ") + QString::number(inclusao)
                               + QStringLiteral(" e ") + QString::number(exclusao));
        TFuncaoConfig::AbreForm(tipo.EhMedicamento() ? QStringLiteral("frmAjusteInvDifMed") : QStringLiteral("frmAjusteInvDifMat"), 0, 0, 0);
    } else {
        TFuncaoGeral::Mensagem(QStringLiteral("Saldos do estoque gravados com sucesso."));
        TFuncaoConfig::AbreForm(QStringLiteral("frmAjusteInv_Consulta"), 0, 0, 0);
    }
    fechaJanela();
}

// ---------------------------------------------------------------- lookup

TfrmAjusteInv_Consulta::TfrmAjusteInv_Consulta(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmAjusteInv_Consulta"));
    setWindowTitle(QStringLiteral("Consulta do Ajuste de Estoque"));
    cdsConsulta = new TClientDataSet(this, QStringLiteral("cdsConsulta"));
    cdsConsulta->Tag = 3;
    dblcAlmox = componente<QComboBox>(this, "dblcAlmox");
    rgEstoque = TAjusteComum::GrupoEstoque(this, grpEstoque);
    edtDtInicial = componente<QLineEdit>(this, "edtDtInicial");
    edtDtFinal = componente<QLineEdit>(this, "edtDtFinal");
    btnConsultar = botao<QPushButton>(this, "btnConsultar", QStringLiteral("Consultar"));
    grdConsulta = componente<QTableView>(this, "grdConsulta");
    grdConsulta->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdConsulta->setEditTriggers(QAbstractItemView::NoEditTriggers);
    edtNomeAlmox = componente<QLineEdit>(this, "edtNomeAlmox");
    edtNomeAlmox->setReadOnly(true);
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));
    auto* topo = new QHBoxLayout;
    topo->addWidget(rotulo(QStringLiteral("Almoxarifado:"), dblcAlmox, this));
    topo->addWidget(dblcAlmox, 1);
    topo->addWidget(rgEstoque);
    topo->addWidget(rotulo(QStringLiteral("Período:"), edtDtInicial, this));
    topo->addWidget(edtDtInicial);
    topo->addWidget(edtDtFinal);
    topo->addWidget(btnConsultar);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(topo);
    principal->addWidget(grdConsulta, 1);
    principal->addWidget(edtNomeAlmox);
    principal->addLayout(linhaDeBotoes({btnFechar}));
    connect(btnConsultar, &QPushButton::clicked, this, &TfrmAjusteInv_Consulta::btnConsultarClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
    // Keeps the warehouse name below the grid in step with the current record. A closed or empty
    // dataset clears the field, so no name remains from an earlier search.
    connect(cdsConsulta, &TClientDataSet::recordChanged, this, [this] {
        edtNomeAlmox->setText(cdsConsulta->Active() && !cdsConsulta->IsEmpty()
                                  ? cdsConsulta->FieldByName(QStringLiteral("NOME_ALMOXARIFADO"))->AsString()
                                  : QString());
    });
}

// The warehouse list and the default period are filled on showing, not in the constructor, so
// building the window does not load them.
void TfrmAjusteInv_Consulta::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    resize(width(), 436);
    TAjusteComum::CarregaAlmoxarifados(dblcAlmox);
    TFuncaoGeral::PeriodoMesAtual(edtDtInicial, edtDtFinal, 10);
}

// Builds the query from the warehouse, kind and period, reopens the dataset and sets up the grid.
// A warehouse is mandatory because its code is always a condition of the query.
void TfrmAjusteInv_Consulta::btnConsultarClick()
{
    if (dblcAlmox->currentIndex() < 0) {
        Dialogs::message(TMsgIcon::None, TdmGeral::TituloSistema(), QStringLiteral("Selecione um almoxarifado"));
        dblcAlmox->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Anything but button 1 means medicines, including the -1 that QButtonGroup returns when no
    // button is checked.
    const bool med = grpEstoque->checkedId() != 1;
    QDate inicio = QDate::fromString(edtDtInicial->text().trimmed(), Formato);
    QDate fim = QDate::fromString(edtDtFinal->text().trimmed(), Formato);
    // Only when neither date can be read does the search fall back to the session date. With a
    // single valid date the period stays open on the other side: a start of 01/03/2024 and an
    // empty end lists everything from that day on.
    if (!inicio.isValid() && !fim.isValid()) inicio = fim = TAjusteComum::DataSessao();
    // MEDIC_COD holds the item code for both kinds, so the joined table and the TIPO condition
    // must be chosen together; otherwise a material code could pick up a medicine's name. The
    // joins are inner, so a row whose item or warehouse no longer exists is not listed.
    QString sql = QStringLiteral("select c.ALMOX_COD, c.MEDIC_COD, p.NOMEABR, c.DATA, c.LOTE, c.VALID, c.QTDNOVA, c.QTDORIG, "
                                 "a.NOME_ALMOXARIFADO from MVESTOQUE3 c join ")
        + (med ? QStringLiteral("MEDIC") : QStringLiteral("MATERIAL"))
        + QStringLiteral(" p on p.COD = c.MEDIC_COD join ALMOXARIFADOS a on a.CODI_ALMOXARIFADO = c.ALMOX_COD "
                         "where c.TIPO = ? and c.ALMOX_COD = ?");
    // Parameters are positional: kind and warehouse first, then each date appended right after its
    // condition, so values and question marks stay in the same order. The recording stores
    // tipo.Sigla in TIPO, and only rows holding MED or MAT there can be found.
    QVariantList params{med ? QStringLiteral("MED") : QStringLiteral("MAT"), dblcAlmox->currentData()};
    if (inicio.isValid()) {
        sql += QStringLiteral(" and c.DATA >= ?");
        params << inicio;
    }
    if (fim.isValid()) {
        sql += QStringLiteral(" and c.DATA <= ?");
        params << fim;
    }
    sql += QStringLiteral(" order by a.NOME_ALMOXARIFADO, p.NOMEABR, c.DATA");
    // Closed before the new text and parameters are set, so that a repeated search starts afresh
    // instead of changing a query that is still open.
    cdsConsulta->Close();
    cdsConsulta->SetConnection(&dmConexao->SQLConexao);
    cdsConsulta->CommandText = sql;
    cdsConsulta->SetParams(params);
    cdsConsulta->Open();
    const QStringList campos{QStringLiteral("ALMOX_COD"), QStringLiteral("MEDIC_COD"), QStringLiteral("NOMEABR"), QStringLiteral("DATA"),
                             QStringLiteral("LOTE"), QStringLiteral("VALID"), QStringLiteral("QTDNOVA"), QStringLiteral("QTDORIG")};
    // The model is created on the first search and reused, since it stays bound to the same
    // dataset object; later searches only set its columns again.
    if (!m_modelo) {
        m_modelo = new TDataSetModel(cdsConsulta, this);
        grdConsulta->setModel(m_modelo);
    }
    // Fields and titles pair up by position, so both lists must change together. NOME_ALMOXARIFADO
    // is left out because edtNomeAlmox shows it.
    m_modelo->SetColumns(campos, {QStringLiteral("Almox"), QStringLiteral("Medic"), QStringLiteral("Nome do Medicamento / Material"),
                                  QStringLiteral("Data"), QStringLiteral("Lote"), QStringLiteral("Validade"), QStringLiteral("Qtd.Nova"),
                                  QStringLiteral("Qtd.Orig")});
}

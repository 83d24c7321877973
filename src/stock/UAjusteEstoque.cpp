/*
 * Sets stock balances to counted quantities, lot by lot. Leaving an edit looks up its code and,
 * once warehouse, product, lot and expiry are known, shows the current balance; btnMaisClick
 * checks the entry and appends it to the in-memory list cdsItem. btnAjustarClick then sends the
 * whole list through the procedure PR_AJUSTA_ESTOQUE in one transaction, records a history and
 * writes the outcome back into the list, which the export prints. m_tipo picks the tables queried
 * for the entry and must follow the radio group, which is the work of defineTipo. FormShow has to
 * run before the list is used, as it creates the data set.
 */
#include "UAjusteEstoque.h"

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
#include "UPesq_Generica.h"
#include "UTelaEstoque.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmAjusteEstoque);

namespace {

// One pattern for showing and parsing: spbtnPesqValidClick writes edtValidade with it and
// mostraQuantidade reads the text back, so both sides must change together. 05/03/2024 is 5 March.
const QString Formato = QStringLiteral("dd/MM/yyyy");
const QString Caption = QStringLiteral("Ajuste de Inventário");

} // namespace

// The fields are declared here, but the data set is created in FormShow. montaTela must come
// before conecta, which uses the widgets it makes.
TfrmAjusteEstoque::TfrmAjusteEstoque(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmAjusteEstoque"));
    setWindowTitle(Caption);
    cdsItem = new TClientDataSet(this, QStringLiteral("cdsItem"));
    cdsItem->Tag = 3;
    const auto campo = [&](const char* nome, DbType tipo, int tamanho, const QString& rotulo) {
        cdsItem->AddField(QLatin1String(nome), tipo, tamanho)->DisplayLabel = rotulo;
    };
    campo("COD_PECA", DbType::BigInt, 0, QStringLiteral("Cód."));
    campo("DESCRICAO", DbType::Varchar, 100, QStringLiteral("Medicamento/Material"));
    campo("LOTE", DbType::Varchar, 10, QStringLiteral("Lote"));
    campo("VALIDADE", DbType::Date, 0, QStringLiteral("Validade"));
    campo("MOTIVO", DbType::Varchar, 200, QStringLiteral("Motivo"));
    campo("ALMOX", DbType::Integer, 0, QStringLiteral("Almox."));
    // QTDE_NOVA is the balance to reach and QTDE_AJUSTADA the signed difference the run reports:
    // going from 12 to 20 gives 20 and 8.
    campo("QTDE_NOVA", DbType::Integer, 0, QStringLiteral("Qtde. Nova"));
    campo("AJUSTADO", DbType::Varchar, 3, QStringLiteral("Ajustado"));
    campo("QTDE_AJUSTADA", DbType::Integer, 0, QStringLiteral("Qtde. Ajustada"));
    campo("COD_USUARIO", DbType::Integer, 0, QString());
    campo("TIPO_PECA", DbType::Varchar, 3, QStringLiteral("Tipo"));
    campo("NOME_USUARIO", DbType::Varchar, 50, QStringLiteral("Usuário"));
    montaTela();
    conecta();
}

void TfrmAjusteEstoque::montaTela()
{
    rgTipoItem = componente<QGroupBox>(this, "rgTipoItem");
    rgTipoItem->setTitle(QStringLiteral(" Tipo "));
    rgTipoItem->setAutoFillBackground(true);
    grpTipoItem = new QButtonGroup(rgTipoItem);
    auto* linhaTipo = new QHBoxLayout(rgTipoItem);
    // The ids equal TipoEst (0 materials, 1 medicines), and defineTipo depends on that.
    for (const auto& [txt, valor] : {std::pair{QStringLiteral("Material"), 0}, std::pair{QStringLiteral("Medicamento"), 1}}) {
        auto* r = new QRadioButton(txt, rgTipoItem);
        grpTipoItem->addButton(r, valor);
        linhaTipo->addWidget(r);
    }
    // Checking by code does not emit idClicked, so m_tipo and the colour are set by the defineTipo
    // call in FormShow.
    grpTipoItem->button(1)->setChecked(true);
    // The search buttons take no focus: a click on one does not itself move the focus off the edit
    // and so does not set off that edit's exit handler.
    const auto busca = [this](const char* nome, const QString& dica) {
        auto* b = botao<QToolButton>(this, nome, QStringLiteral("..."));
        b->setToolTip(dica);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    // For the edits that the look-ups fill: the user can neither type in them nor reach them with
    // Tab.
    const auto somenteLeitura = [](QLineEdit* e) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    };
    edtCodAlmox = componente<QLineEdit>(this, "edtCodAlmox");
    spbtnPesqAlmox = busca("spbtnPesqAlmox", QStringLiteral("Pesquisa Almoxarifados"));
    edtNomeAlmox = componente<QLineEdit>(this, "edtNomeAlmox");
    somenteLeitura(edtNomeAlmox);
    edtCodItem = componente<QLineEdit>(this, "edtCodItem");
    spbtnPesqMedic = busca("spbtnPesqMedic", QString());
    edtNomeItem = componente<QLineEdit>(this, "edtNomeItem");
    edtNomeItem->setAccessibleName(QStringLiteral("Nome do item"));
    somenteLeitura(edtNomeItem);
    edtLote = componente<QLineEdit>(this, "edtLote");
    // Same length as the LOTE field of cdsItem.
    edtLote->setMaxLength(10);
    spbtnPesqValid = busca("spbtnPesqValid", QString());
    spbtnPesqAlmox->setAccessibleName(QStringLiteral("Pesquisar almoxarifado"));
    spbtnPesqMedic->setAccessibleName(QStringLiteral("Pesquisar item"));
    spbtnPesqValid->setAccessibleName(QStringLiteral("Pesquisar lote e validade"));
    edtValidade = componente<QLineEdit>(this, "edtValidade");
    edtQuant = componente<QLineEdit>(this, "edtQuant");
    somenteLeitura(edtQuant);
    edtQtdeNova = componente<QLineEdit>(this, "edtQtdeNova");
    // Eight digits give at most 99999999, which fits the int that btnMaisClick converts the text
    // to.
    edtQtdeNova->setMaxLength(8);
    edtMotivo = componente<QLineEdit>(this, "edtMotivo");
    edtMotivo->setMaxLength(100);
    btnMais = botao<QPushButton>(this, "btnMais", QStringLiteral("Item &+"));
    btnMenos = botao<QPushButton>(this, "btnMenos", QStringLiteral("Item &-"));
    grdItem = componente<QTableView>(this, "grdItem");
    grdItem->setAccessibleName(QStringLiteral("Itens ajustados"));
    grdItem->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdItem->setEditTriggers(QAbstractItemView::NoEditTriggers);
    btnAjustar = botao<QPushButton>(this, "btnAjustar", QStringLiteral("&Ajustar"));
    btnExportar = botao<QPushButton>(this, "btnExportar", QStringLiteral("&Exportar"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));

    auto* g = new QGridLayout;
    g->addWidget(rgTipoItem, 0, 0, 1, 4);
    g->addWidget(rotulo(QStringLiteral("Almoxarifado:"), edtCodAlmox, this), 1, 0);
    g->addWidget(edtCodAlmox, 1, 1);
    g->addWidget(spbtnPesqAlmox, 1, 2);
    g->addWidget(edtNomeAlmox, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Código:"), edtCodItem, this), 2, 0);
    g->addWidget(edtCodItem, 2, 1);
    g->addWidget(spbtnPesqMedic, 2, 2);
    g->addWidget(edtNomeItem, 2, 3);
    auto* l = new QHBoxLayout;
    l->addWidget(rotulo(QStringLiteral("Lote:"), edtLote, this));
    l->addWidget(edtLote);
    l->addWidget(spbtnPesqValid);
    l->addWidget(rotulo(QStringLiteral("Validade:"), edtValidade, this));
    l->addWidget(edtValidade);
    l->addWidget(rotulo(QStringLiteral("Qtde. Atual:"), edtQuant, this));
    l->addWidget(edtQuant);
    l->addWidget(rotulo(QStringLiteral("Qtde. Nova:"), edtQtdeNova, this));
    l->addWidget(edtQtdeNova);
    g->addLayout(l, 3, 0, 1, 4);
    g->addWidget(rotulo(QStringLiteral("Motivo:"), edtMotivo, this), 4, 0);
    g->addWidget(edtMotivo, 4, 1, 1, 3);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(g);
    principal->addLayout(linhaDeBotoes({btnMais, btnMenos}));
    // The stretch of 1 gives the grid the extra height when the window grows.
    principal->addWidget(grdItem, 1);
    principal->addLayout(linhaDeBotoes({btnAjustar, btnExportar, btnFechar}));
}

void TfrmAjusteEstoque::conecta()
{
    // These are the edits with key rules or enter and exit handlers, which eventFilter serves.
    // edtMotivo is left out and takes free text.
    for (QWidget* w : std::initializer_list<QWidget*>{edtCodAlmox, edtCodItem, edtLote, edtValidade, edtQtdeNova})
        w->installEventFilter(this);
    // idClicked answers a click by the user, also on the button already checked, so such a click
    // clears the entry too.
    connect(grpTipoItem, &QButtonGroup::idClicked, this, &TfrmAjusteEstoque::rgTipoItemClick);
    connect(spbtnPesqAlmox, &QToolButton::clicked, this, &TfrmAjusteEstoque::spbtnPesqAlmoxClick);
    connect(spbtnPesqMedic, &QToolButton::clicked, this, &TfrmAjusteEstoque::spbtnPesqMedicClick);
    connect(spbtnPesqValid, &QToolButton::clicked, this, &TfrmAjusteEstoque::spbtnPesqValidClick);
    connect(btnMais, &QPushButton::clicked, this, &TfrmAjusteEstoque::btnMaisClick);
    connect(btnMenos, &QPushButton::clicked, this, &TfrmAjusteEstoque::btnMenosClick);
    connect(btnAjustar, &QPushButton::clicked, this, &TfrmAjusteEstoque::btnAjustarClick);
    connect(btnExportar, &QPushButton::clicked, this, &TfrmAjusteEstoque::btnExportarClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmAjusteEstoque::btnFecharClick);
}

// Stands in for the key, enter and exit events of the watched edits. Returning true swallows a
// key; focus events are acted on and then passed on, so the edit still handles them itself.
bool TfrmAjusteEstoque::eventFilter(QObject* watched, QEvent* event)
{
    const auto tipo = event->type();
    if (tipo == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // F2 opens the search that belongs to the edit. It is swallowed in edtValidade and
        // edtQtdeNova as well, which have none here.
        if (k->key() == Qt::Key_F2) {
            if (watched == edtCodAlmox) spbtnPesqAlmoxClick();
            else if (watched == edtCodItem) spbtnPesqMedicClick();
            else if (watched == edtLote) spbtnPesqValidClick();
            return true;
        }
        // F3 on the product code opens the registration window of the current kind.
        if (k->key() == Qt::Key_F3 && watched == edtCodItem) {
            TFuncaoConfig::AbreForm(m_tipo.EhMedicamento() ? QStringLiteral("frmMedicamento") : QStringLiteral("frmMaterial"), 0,
                                    0, 0);
            return true;
        }
        const QString t = k->text();
        // Keys without text (arrows) or with a control character (Backspace, Tab) count as
        // allowed, otherwise the user could not correct or leave the edit. "7" passes, "a" does
        // not.
        const bool digito = t.isEmpty() || !t.at(0).isPrint() || t.at(0).isDigit();
        if (watched == edtCodItem && !escolhido()) {
            TFuncaoGeral::Mensagem(QStringLiteral("Escolha primeiro o tipo de peça"));
            return true;
        }
        // The two codes and the new quantity accept digits; lot and expiry are left out because
        // they need letters or slashes.
        if ((watched == edtCodAlmox || watched == edtCodItem || watched == edtQtdeNova) && !digito) return true;
    } else if (tipo == QEvent::FocusIn && watched == edtCodItem) {
        edtCodItemEnter();
    } else if (tipo == QEvent::FocusOut) {
        // Qt sends FocusOut also when another window takes over, so these handlers can run again
        // on unchanged text.
        if (watched == edtCodAlmox) edtCodAlmoxExit();
        else if (watched == edtCodItem) edtCodItemExit();
        else if (watched == edtLote) edtLoteExit();
        else if (watched == edtValidade) edtValidadeExit();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// ---------------------------------------------------------------- opening and kind

void TfrmAjusteEstoque::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    resize(width(), 480);
    limpaEntrada(true);
    // Drops the colour of an earlier showing; defineTipo below puts the current one back.
    rgTipoItem->setPalette(QPalette());
    // The export opens up in btnAjustarClick, once there is a run to report.
    btnExportar->setEnabled(false);
    defineTipo();
    // The warehouse code may remain from an earlier showing, so its name and the user's permission
    // are looked up again.
    edtCodAlmoxExit();
    // Closing and creating again starts the showing with an empty list.
    cdsItem->Close();
    cdsItem->CreateDataSet();
    // The model is made on the first showing and kept, since it is bound to the same cdsItem.
    // MOTIVO and COD_USUARIO are stored in the rows but are not grid columns.
    if (!m_modelo) {
        m_modelo = new TDataSetModel(cdsItem, this);
        m_modelo->SetColumns({QStringLiteral("TIPO_PECA"), QStringLiteral("COD_PECA"), QStringLiteral("DESCRICAO"),
                              QStringLiteral("LOTE"), QStringLiteral("VALIDADE"), QStringLiteral("ALMOX"),
                              QStringLiteral("QTDE_NOVA"), QStringLiteral("AJUSTADO"), QStringLiteral("QTDE_AJUSTADA")});
        grdItem->setModel(m_modelo);
    }
}

// checkedId is -1 when no button is checked.
bool TfrmAjusteEstoque::escolhido() const { return grpTipoItem->checkedId() == 0 || grpTipoItem->checkedId() == 1; }

void TfrmAjusteEstoque::defineTipo()
{
    // Anything but 0 becomes medicines, even the -1 of no choice, so code that needs a real choice
    // must ask escolhido.
    m_tipo = grpTipoItem->checkedId() == 0 ? TTipoEstoque::Material() : TTipoEstoque::Medicamento();
    QPalette p = rgTipoItem->palette();
    // Blue for medicines, green for materials. The colour is painted because montaTela turned on
    // autoFillBackground for the group.
    p.setColor(QPalette::Window, m_tipo.EhMedicamento() ? QColor(0xA6, 0xCA, 0xF0) : QColor(0xC0, 0xDC, 0xC0));
    rgTipoItem->setPalette(p);
    spbtnPesqMedic->setToolTip(QStringLiteral("Pesquisa ") + m_tipo.Substantivo);
}

void TfrmAjusteEstoque::rgTipoItemClick()
{
    // The same code names another product in the other kind's table, so nothing typed for the old
    // kind may stay.
    limpaEntrada(true);
    defineTipo();
}

// With codigo false the product code stays, as edtCodItemExit still has to read it. Warehouse and
// reason are kept in both cases, ready for the next item.
void TfrmAjusteEstoque::limpaEntrada(bool codigo)
{
    for (QLineEdit* e : {edtNomeItem, edtLote, edtValidade, edtQuant, edtQtdeNova}) e->clear();
    if (codigo) edtCodItem->clear();
}

// ---------------------------------------------------------------- warehouse, product and lot

void TfrmAjusteEstoque::edtCodAlmoxExit()
{
    // Cleared first, so that no path leaves the name of another warehouse beside the code.
    edtNomeAlmox->clear();
    const QString codigo = edtCodAlmox->text().trimmed();
    if (codigo.isEmpty()) return;
    bool semPermissao = false;
    edtNomeAlmox->setText(TAjusteComum::NomeAlmoxarifado(codigo.toInt(), &semPermissao));
    // The code is wiped when the warehouse exists but is not the user's. An unknown code stays in
    // the edit with an empty name.
    if (semPermissao) edtCodAlmox->clear();
}

void TfrmAjusteEstoque::spbtnPesqAlmoxClick()
{
    QVariantList params;
    QString sql = QStringLiteral("select codi_almoxarifado, nome_almoxarifado from ALMOXARIFADOS where 1 = 1")
        + TAjusteComum::FiltroAlmoxarifado(QStringLiteral("codi_almoxarifado"), params);
    // The search receives finished SQL text without bound values, so the placeholder is replaced
    // by its number: user 7 gives "ua.USUARIOS = 7". Going through toLongLong means that nothing
    // but a number can enter the text. For the administrator params is empty and the loop does
    // nothing.
    for (const QVariant& p : params) sql.replace(sql.indexOf(QLatin1Char('?')), 1, QString::number(p.toLongLong()));
    sql += QStringLiteral(" order by codi_almoxarifado");
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("codi_almoxarifado"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("nome_almoxarifado"), QStringLiteral("Nome do Almoxarifado"), QString(), 300);
    const QString codigo = pesquisa.Pesquisa(QStringLiteral("Almoxarifados"), QStringLiteral("codi_almoxarifado"),
                                             QStringLiteral("nome_almoxarifado"), sql, false);
    if (codigo.isEmpty()) return;
    edtCodAlmox->setText(codigo);
    // setText causes no FocusOut, so the exit handler is called by hand to fill the name.
    edtCodAlmoxExit();
    edtCodItem->setFocus(Qt::OtherFocusReason);
}

void TfrmAjusteEstoque::edtCodItemEnter()
{
    if (!escolhido()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Escolha primeiro o tipo de peça"));
        edtCodItem->clear();
    }
}

void TfrmAjusteEstoque::edtCodItemExit()
{
    // Name, lot, expiry and quantities belong to the product looked up before, so they go before
    // the new code is read.
    limpaEntrada(false);
    QString codigo = edtCodItem->text().trimmed();
    if (codigo.isEmpty()) return;
    DbConnection& db = dmConexao->SQLConexao;
    if (m_tipo.EhMedicamento()) {
        // Thirteen characters are first looked for in CODB among the active medicines. When found,
        // the edit is rewritten with the COD, which the later queries and the list use; when not,
        // the digits go on as a COD.
        if (codigo.size() == 13) {
            const QVariant cod = db.selectValue(QStringLiteral("select first 1 COD from MEDIC where CODB = ? and ATIVO = 1"), {codigo});
            if (!cod.isNull()) {
                codigo = cod.toString();
                edtCodItem->setText(codigo);
            }
        }
        const auto r = db.select(QStringLiteral("select NOMEABR, ATIVO from MEDIC where COD = ?"), {codigo.toLongLong()});
        // An unknown medicine leaves the name blank and shows no message.
        if (r.isEmpty()) return;
        edtNomeItem->setText(r[0][0].toString());
        // A null ATIVO counts as active here; a stored 0 is what refuses the medicine.
        if (r[0][1].isNull() || r[0][1].toInt() != 0) {
            mostraQuantidade();
        } else {
            TFuncaoGeral::Mensagem(QStringLiteral("Código de Medicamento está inativo"));
            edtCodItem->clear();
            edtNomeItem->clear();
        }
        return;
    }
    // The ATIVO condition is inside the query, so a material that does not exist and one that is
    // inactive both come back as null and take the same path.
    const QVariant nome = db.selectValue(QStringLiteral("select NOMEABR from MATERIAL where COD = ? and ATIVO = 1"),
                                         {codigo.toLongLong()});
    if (nome.isNull()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Código de Material está inativo"));
        edtCodItem->clear();
        return;
    }
    edtNomeItem->setText(nome.toString());
    mostraQuantidade();
}

void TfrmAjusteEstoque::spbtnPesqMedicClick()
{
    // Table and class names come from m_tipo, so one statement serves both kinds. The left join
    // keeps products whose class has no match.
    const QString sql = QStringLiteral("select p.Cod, c.Codigo, p.Nomeabr, p.Nome from ") + m_tipo.TabelaProduto
        + QStringLiteral(" p left join ") + m_tipo.TabelaClasse + QStringLiteral(" c on c.CODRED = p.") + m_tipo.ColunaClasse
        + QStringLiteral(" where p.ATIVO = 1 order by p.NOMEABR");
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("Codigo"), QStringLiteral("Estruturado"), QString(), 80);
    pesquisa.AdicionaColuna(QStringLiteral("Nomeabr"), QStringLiteral("Nome Abreviado"), QString(), 380);
    pesquisa.ExecutaPesquisa(m_tipo.Substantivo, QStringLiteral("Cod"), QStringLiteral("Nomeabr"), sql, QStringLiteral("Nome"),
                             QString());
    if (pesquisa.ChaveRetorno.isEmpty()) return;
    edtCodItem->setText(pesquisa.ChaveRetorno);
    // Runs the same look-up as a typed code, because setText alone would not.
    edtCodItemExit();
    edtLote->setFocus(Qt::OtherFocusReason);
}

void TfrmAjusteEstoque::spbtnPesqValidClick()
{
    // Lots are listed for one product in one warehouse, so both codes are needed before the search
    // can open.
    if (edtCodAlmox->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Informe o código do almoxarifado!"), edtCodAlmox);
        return;
    }
    if (edtCodItem->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Informe o código do medicamento!"), edtCodItem);
        return;
    }
    // The codes pass through toLongLong before they join the SQL; text that is not a number
    // becomes 0.
    const QString sql = QStringLiteral("select valid, lote, qt from ") + m_tipo.Tabela + QStringLiteral(" where ALMO = ")
        + QString::number(edtCodAlmox->text().trimmed().toLongLong()) + QStringLiteral(" and COD = ")
        + QString::number(edtCodItem->text().trimmed().toLongLong()) + QStringLiteral(" order by VALID");
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("valid"), QStringLiteral("Validade"), QString(), 65);
    pesquisa.AdicionaColuna(QStringLiteral("lote"), QStringLiteral("Lote"), QString(), 60);
    pesquisa.AdicionaColuna(QStringLiteral("qt"), QStringLiteral("Quantidade"), QString(), 80);
    pesquisa.ExecutaPesquisa(QStringLiteral("Lote e Validade"), QStringLiteral("valid"), QStringLiteral("lote"), sql, QString(),
                             QString());
    // The key asked for is the expiry, which several lots can share, so the choice is read from
    // the current row of the search's own data set, and that set must still be open.
    if (pesquisa.ChaveRetorno.isEmpty() || !pesquisa.cdsPesqGen || !pesquisa.cdsPesqGen->Active()) return;
    edtValidade->setText(pesquisa.cdsPesqGen->FieldByName(QStringLiteral("VALID"))->AsDate().toString(Formato));
    edtLote->setText(pesquisa.cdsPesqGen->FieldByName(QStringLiteral("LOTE"))->AsString());
    edtQuant->setText(QString::number(pesquisa.cdsPesqGen->FieldByName(QStringLiteral("QT"))->AsInteger()));
    edtQtdeNova->setFocus(Qt::OtherFocusReason);
}

void TfrmAjusteEstoque::edtLoteExit()
{
    // Both steps change the text before mostraQuantidade, which compares it with LOTE by equality.
    TFuncaoLocal::AjustaMaiusculasLote(edtLote);
    edtLote->setText(edtLote->text().trimmed());
    mostraQuantidade();
}

void TfrmAjusteEstoque::edtValidadeExit()
{
    const QDate d = QDate::fromString(edtValidade->text().trimmed(), Formato);
    // An empty or unreadable date is refused like a past one. The comparison uses the session's
    // date: with 10/03/2024 as that date, 10/03/2024 passes and 09/03/2024 does not.
    if (!d.isValid() || d < TAjusteComum::DataSessao()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data de Validade Vencida!"));
        return;
    }
    mostraQuantidade();
}

// Shows the balance of the lot named by warehouse, product, expiry and lot. Empty and 0 differ:
// empty means the key is incomplete and nothing was queried, which btnMaisClick refuses, while 0
// means the query ran and found no row or a null QT.
void TfrmAjusteEstoque::mostraQuantidade()
{
    const QDate d = QDate::fromString(edtValidade->text().trimmed(), Formato);
    if (edtLote->text().trimmed().isEmpty() || edtCodItem->text().trimmed().isEmpty() || !d.isValid()
        || edtCodAlmox->text().trimmed().isEmpty()) {
        edtQuant->clear();
        return;
    }
    const QVariant qt = dmConexao->SQLConexao.selectValue(
        QStringLiteral("select QT from ") + m_tipo.Tabela
            + QStringLiteral(" where ALMO = ? and COD = ? and VALID = ? and LOTE = ?"),
        {edtCodAlmox->text().trimmed().toLongLong(), edtCodItem->text().trimmed().toLongLong(), d, edtLote->text().trimmed()});
    edtQuant->setText(qt.isNull() ? QStringLiteral("0") : QString::number(qt.toInt()));
}

// ---------------------------------------------------------------- list

void TfrmAjusteEstoque::btnMaisClick()
{
    if (!escolhido()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Tipo de Item deve ser selecionado."), rgTipoItem);
        return;
    }
    if (edtCodAlmox->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Almoxarifado devem ser informado."), edtCodAlmox);
        return;
    }
    const QDate validade = QDate::fromString(edtValidade->text().trimmed(), Formato);
    if (!validade.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Informe a data de validade."), edtValidade);
        return;
    }
    // edtQuant is filled once warehouse, product, lot and expiry are present, so this test also
    // catches a missing product or lot.
    if (edtQuant->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Quantidade não pode ser vazia."), edtQuant);
        return;
    }
    if (edtQtdeNova->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("A nova quantidade não pode ser vazia."), edtQtdeNova);
        return;
    }
    const QString codigo = edtCodItem->text().trimmed();
    const QString lote = edtLote->text().trimmed();
    // A negative result stops the entry with the request to enter the stock first; a balance of 0
    // goes through and can be adjusted.
    if (TFuncaoLocal::SaldoLote(m_tipo.Tabela, edtCodAlmox->text(), codigo, lote, validade.toString(Formato)) < 0) {
        TFuncaoGeral::Mensagem(m_tipo.Substantivo + QStringLiteral(" sem estoque. Deve ser realizada a entrada primeiro."), edtCodItem);
        return;
    }
    for (int r = 0; r < cdsItem->RecordCount(); ++r) {
        const auto v = [&](const char* f) { return cdsItem->RowValue(r, cdsItem->FieldByName(QLatin1String(f))->Index()); };
        if (v("COD_PECA").toLongLong() == codigo.toLongLong() && v("LOTE").toString() == lote && v("VALIDADE").toDate() == validade
            && v("ALMOX").toInt() == edtCodAlmox->text().trimmed().toInt()) {
            // SetRecNo counts from 1 and RowValue from 0, hence r + 1. The cursor moves to the row
            // already in the list, so the user sees which one it is.
            cdsItem->SetRecNo(r + 1);
            TFuncaoGeral::Mensagem(m_tipo.Substantivo + QStringLiteral(" já incluído."));
            return;
        }
    }
    const QString motivo = edtMotivo->text().trimmed();
    // Counted after trimming, so spaces at the ends do not help: "Quebra" has 6 characters and is
    // refused.
    if (motivo.size() < 10) {
        TFuncaoGeral::Mensagem(QStringLiteral("Informe um motivo com no mínimo 10 caracteres."), edtMotivo);
        return;
    }
    // AJUSTADO and QTDE_AJUSTADA are not set here: they stay without a value until btnAjustarClick
    // fills them.
    cdsItem->Append();
    // The run reads the kind back by comparing with "Med", so this text must match there.
    cdsItem->SetValue(QStringLiteral("TIPO_PECA"), m_tipo.EhMedicamento() ? QStringLiteral("Med") : QStringLiteral("Mat"));
    cdsItem->SetValue(QStringLiteral("COD_PECA"), codigo.toLongLong());
    cdsItem->SetValue(QStringLiteral("DESCRICAO"), edtNomeItem->text());
    cdsItem->SetValue(QStringLiteral("VALIDADE"), validade);
    cdsItem->SetValue(QStringLiteral("LOTE"), lote);
    cdsItem->SetValue(QStringLiteral("QTDE_NOVA"), edtQtdeNova->text().trimmed().toInt());
    cdsItem->SetValue(QStringLiteral("COD_USUARIO"), TAjusteComum::Usuario());
    cdsItem->SetValue(QStringLiteral("MOTIVO"), motivo);
    cdsItem->SetValue(QStringLiteral("ALMOX"), edtCodAlmox->text().trimmed().toInt());
    cdsItem->Post();
    limpaEntrada(true);
    edtCodItem->setFocus(Qt::OtherFocusReason);
}

void TfrmAjusteEstoque::btnMenosClick()
{
    if (!cdsItem->Active() || cdsItem->IsEmpty()) return;
    // True means the user gave up the deletion.
    if (TFuncaoGeral::CancelaExclusao()) return;
    // Takes the current record out of the list; the database is not touched.
    cdsItem->Delete();
    limpaEntrada(true);
}

// ---------------------------------------------------------------- the run

void TfrmAjusteEstoque::btnAjustarClick()
{
    if (!cdsItem->Active() || cdsItem->IsEmpty()) return;
    // Looks at the warehouses of the listed rows, not just the one in the edit. A refusal leaves
    // before any button changes.
    if (!TelaEstoque::confereAlmoxarifados(TelaEstoque::valoresDaColuna(cdsItem, QStringLiteral("ALMOX")), edtCodAlmox))
        return;
    btnAjustar->setEnabled(false);
    btnMais->setEnabled(false);
    btnMenos->setEnabled(false);
    btnExportar->setEnabled(true);
    // The run walks the cursor through the list and edits its rows; painting is held back
    // meanwhile. Both outcomes below must switch it on again.
    grdItem->setUpdatesEnabled(false);
    DbConnection& db = dmConexao->SQLConexao;
    // A balance another workstation holds is waited for and the whole run
    // written again, as a movement's save is; once the wait is spent, the
    // two-users message.
    const auto ajusta = [&](DbTransaction& tr) {
        // The body can run more than once. Generators stand outside transactions, so a repeated
        // attempt takes a new number and the numbers of COD can have gaps.
        const qint64 historico = tr.nextGeneratorValue(QStringLiteral("GEN_HIST_AJUSTE_INVENTARIO"));
        // Errors leave here as plain exceptions, without a message, so a failed attempt that is
        // repeated stays silent and the final one is told after the run.
        tr.execute(QStringLiteral("insert into HIST_AJUSTE_INVENTARIO (COD) values (?)"), {historico});
        // Starts again from the first row on a repeated attempt. Both branches below set AJUSTADO
        // and QTDE_AJUSTADA, so results of the earlier attempt are overwritten.
        for (cdsItem->First(); !cdsItem->Eof(); cdsItem->Next()) {
            // The kind comes from the row and not from m_tipo, because the list can mix medicines
            // and materials.
            const int tipo = cdsItem->FieldByName(QStringLiteral("TIPO_PECA"))->AsString() == QLatin1String("Med") ? 1 : 0;
            const qint64 item = cdsItem->FieldByName(QStringLiteral("COD_PECA"))->AsLargeInt();
            const QString lote = cdsItem->FieldByName(QStringLiteral("LOTE"))->AsString();
            const QDate validade = cdsItem->FieldByName(QStringLiteral("VALIDADE"))->AsDate();
            const int almox = cdsItem->FieldByName(QStringLiteral("ALMOX"))->AsInteger();
            const int nova = cdsItem->FieldByName(QStringLiteral("QTDE_NOVA"))->AsInteger();
            const QString motivo = cdsItem->FieldByName(QStringLiteral("MOTIVO"))->AsString();
            // The answer is read by position: "S" when adjusted, the signed difference, and the
            // code of the stock movement. No row at all counts as not adjusted.
            const auto r = tr.select(QStringLiteral("execute procedure PR_AJUSTA_ESTOQUE(?, ?, ?, ?, ?, ?, ?, ?)"),
                                      {tipo, item, lote, validade, almox, TAjusteComum::Usuario(), motivo, nova});
            const bool ajustado = !r.isEmpty() && r[0][0].toString() == QLatin1String("S");
            QVariant origem, movimento;
            cdsItem->Edit();
            if (ajustado) {
                cdsItem->SetValue(QStringLiteral("AJUSTADO"), QStringLiteral("Sim"));
                cdsItem->SetValue(QStringLiteral("QTDE_AJUSTADA"), r[0][1]);
                // The balance before the run is worked back from the difference: new 20 with
                // difference 8 gives 12, new 5 with difference -15 gives 20.
                origem = qint64(nova) - r[0][1].toLongLong();
                movimento = r[0][2];
            } else {
                // Not adjusted: the balance as it stands, and no movement.
                cdsItem->SetValue(QStringLiteral("AJUSTADO"), QStringLiteral("Não"));
                cdsItem->SetValue(QStringLiteral("QTDE_AJUSTADA"), QVariant());
                // Read through tr, so it belongs to the same transaction as the history row it
                // goes into. It stays null when the lot has no row.
                origem = tr.selectValue(QStringLiteral("select QT from ") + TTipoEstoque::DoTipo(tipo).Tabela
                                             + QStringLiteral(" where ALMO = ? and COD = ? and VALID = ? and LOTE = ?"),
                                         {almox, item, validade, lote});
            }
            cdsItem->Post();
            // Written for adjusted and unadjusted rows alike; the latter carry a null
            // COD_MOV_ESTOQUE.
            tr.execute(QStringLiteral("insert into HIST_AJUSTE_INVENTARIO_ITENS (COD_HIST_AJUSTE_INVENT, CODPECA, LOTE, "
                                       "VALIDADE, ALMOX, TIPOESTOQUE, MOTIVO, QUANT_ORIGEM, QUANT_NOVA, COD_MOV_ESTOQUE) "
                                       "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {historico, item, lote, validade, almox, tipo, motivo, origem, nova, movimento});
        }
    };
    bool ajustou = false;
    // Stays empty after an EAbort, which keeps the failure branch from adding a second message.
    QString erro;
    try {
        ajustou = TFuncaoLocal::GravaMovimento(
            db, [&](DbTransaction& t, TPendingApply&) { ajusta(t); },
            QStringLiteral("Não foi possível ajustar o estoque. \r\nDois usuários tentaram atualizar o saldo do mesmo item.\r\n"
                           "Tente ajustar novamente."));
    } catch (const EAbort&) {
        // the two-users message was shown
    } catch (const std::exception& e) {
        // A DbError carries its own message; for other exceptions the cast gives null and what()
        // is used.
        const auto* dbe = dynamic_cast<const DbError*>(&e);
        erro = dbe ? dbe->message() : QString::fromUtf8(e.what());
    }
    if (ajustou) {
        grdItem->setUpdatesEnabled(true);
        Dialogs::message(TMsgIcon::Information, Caption, QStringLiteral("Ajuste realizado"));
    } else {
        // Nothing of the run stays: neither does what the list said of it.
        for (cdsItem->First(); !cdsItem->Eof(); cdsItem->Next()) {
            cdsItem->Edit();
            cdsItem->SetValue(QStringLiteral("AJUSTADO"), QVariant());
            cdsItem->SetValue(QStringLiteral("QTDE_AJUSTADA"), QVariant());
            cdsItem->Post();
        }
        // Switched on before the dialog opens, so the grid behind it already shows the cleared
        // results.
        grdItem->setUpdatesEnabled(true);
        if (!erro.isEmpty())
            Dialogs::message(TMsgIcon::Error, QStringLiteral("Erro"), QStringLiteral("Não foi possível ajustar o estoque. \r\nErro: ") + erro);
    }
    // The loops above leave the cursor past the last row.
    cdsItem->First();
}

// ---------------------------------------------------------------- export

QStringList TfrmAjusteEstoque::LinhasExportacao() const
{
    // Pads a text with spaces to its column's width. Heading and rows are built separately, so a
    // width changed in one must change in the other; the ten widths add up to 225 characters.
    const auto coluna = [](const QString& texto, int largura) { return TFuncaoGeral::PreencheTexto(texto, QStringLiteral(" "), largura, false); };
    QStringList linhas;
    linhas << coluna(QStringLiteral("Tipo"), 5) + coluna(QStringLiteral("Cód."), 10)
            + coluna(QStringLiteral("Medicamento/Produto"), 100) + coluna(QStringLiteral("Lote"), 12)
            + coluna(QStringLiteral("Validade"), 15) + coluna(QStringLiteral("Almox."), 10)
            + coluna(QStringLiteral("Qtde. Nova"), 15) + coluna(QStringLiteral("Ajustado"), 10)
            + coluna(QStringLiteral("Qtde. Ajustada"), 18) + coluna(QStringLiteral("Usuário"), 30);
    // The name is that of the current session and is the same on all lines; it is not taken from
    // the rows.
    const QString usuario = TAjusteComum::LoginUsuario();
    for (int r = 0; r < cdsItem->RecordCount(); ++r) {
        const auto v = [&](const char* f) { return cdsItem->RowValue(r, cdsItem->FieldByName(QLatin1String(f))->Index()); };
        // Null becomes blank, so a row without an adjustment can be told from a difference of 0.
        const auto t = [](const QVariant& x) { return x.isNull() ? QString() : x.toString(); };
        linhas << coluna(t(v("TIPO_PECA")), 5) + coluna(t(v("COD_PECA")), 10) + coluna(t(v("DESCRICAO")), 100)
                + coluna(t(v("LOTE")), 12) + coluna(v("VALIDADE").toDate().toString(Formato), 15) + coluna(t(v("ALMOX")), 10)
                + coluna(t(v("QTDE_NOVA")), 15) + coluna(t(v("AJUSTADO")), 10) + coluna(t(v("QTDE_AJUSTADA")), 18)
                + coluna(usuario, 30);
    }
    return linhas;
}

void TfrmAjusteEstoque::btnExportarClick()
{
    const QString nome = Dialogs::saveFileName(Caption, QString(), QStringLiteral("Texto|*.txt"));
    // An empty name means the dialog was cancelled.
    if (nome.isEmpty()) return;
    const QString arquivo = nome + QStringLiteral(".txt");
    QFile f(arquivo);
    // Truncate replaces the content of an existing file. Text mode is not asked for, so the line
    // ends written below are not translated.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Não foi possível criar o arquivo ") + arquivo + QStringLiteral(": ") + f.errorString());
        return;
    }
    // Windows-1252 takes one byte per character, so accented letters do not shift the fixed
    // columns.
    for (const QString& linha : LinhasExportacao()) f.write(TFuncaoGeralUtil::Windows1252(linha) + "\r\n");
    // Closed before the message, so the buffered lines have been written out when the user reads
    // it.
    f.close();
    TFuncaoGeral::Mensagem(QStringLiteral("Arquivo salvo em ") + arquivo);
}

void TfrmAjusteEstoque::btnFecharClick() { fechaJanela(); }
